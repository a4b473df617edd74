// Conversions between the program's ANSI texts and the UTF-16 of COM and the shell.
#pragma once

#include <string>

namespace dexlane::win32 {

std::string ToAnsi(const wchar_t* wide);
std::wstring ToWide(const std::string& ansi);

}  // namespace dexlane::win32
