// Conversions at the seam: the core carries text as UTF-8, Windows takes
// UTF-16; the texts of other programs' windows are kept in the ANSI code page
// in which workspace files store them.
#pragma once

#include <string>
#include <string_view>

namespace dexlane::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
std::string Utf8(const wchar_t* wide);  // nullptr gives ""
// Through the system's ANSI code page; a character it lacks comes out as the
// conversion gives it (its best fit or "?"), as the ANSI functions do.
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace dexlane::win32
