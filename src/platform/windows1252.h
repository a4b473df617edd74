// Windows-1252, the ANSI code page of the recorded texts on Western systems,
// to and from UTF-8 (for dxln and the simulated desktop).
// Every byte has a character: the five bytes the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same
// number, so that decoding and encoding again gives back the same bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dexlane {

std::string DecodeWindows1252(std::string_view bytes);

// The Windows-1252 bytes of a UTF-8 text; nullopt with *error set when the text
// is not valid UTF-8 or holds a character the code page cannot store.
std::optional<std::string> EncodeWindows1252(std::string_view utf8, std::string* error);

// As the system's conversion stores what the code page lacks: each such
// character (and each malformed byte) becomes "?".
std::string EncodeWindows1252Lossy(std::string_view utf8);

}  // namespace dexlane
