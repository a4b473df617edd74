// Whether a name typed for a saved recording names a file directly inside
// "My Macros" that Windows can make, and if not, why.
#pragma once

#include <string_view>

namespace dexlane {

// What Windows refuses in a file name, with the message that tells the user.
enum class FileNameFault {
    None,
    RefusedCharacter,  // "\", "/", ":" of a drive, "*", "?", ... or a control character
    DotsOnly,          // "." and ".."
    DeviceName,        // CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, in any case, also "nul.txt"
};

FileNameFault FaultOfFileName(std::string_view name);

// The characters a file name cannot hold, as the message lists them.
inline constexpr std::string_view kRefusedFileNameCharacters = "\\ / : * ? \" < > |";

}  // namespace dexlane
