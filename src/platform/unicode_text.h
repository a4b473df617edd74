// Text in the Unicode forms that an editor may save a small text file in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dexlane {

// True when the bytes are well-formed UTF-8: no stray continuation bytes, no
// over-long forms, no surrogates, nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// UTF-16 in the given byte order, as UTF-8. A lone surrogate or an odd last
// byte comes out as U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// The characters of UTF-8 text, each with its continuation bytes.
std::vector<std::string_view> Utf8Characters(std::string_view text);

}  // namespace dexlane
