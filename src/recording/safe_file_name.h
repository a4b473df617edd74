// Whether a name typed for a saved recording names a file directly inside
// "My Macros" that Windows can make.
#pragma once

#include <string_view>

namespace dexlane {

// False for a name with a character Windows refuses in file names (among them
// "\", "/", ":" of a drive, "*" and "?"), a name of dots alone ("." and ".."),
// and a name Windows reserves for a device (CON, PRN, AUX, NUL, COM1 to COM9,
// LPT1 to LPT9, in any case, also with an extension: "nul.txt").
bool IsSafeFileName(std::string_view name);

}  // namespace dexlane
