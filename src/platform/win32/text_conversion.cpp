#include "platform/win32/text_conversion.h"

#include <windows.h>

#include <cwchar>

namespace dexlane::win32 {

std::string ToAnsi(const wchar_t* wide) {
    if (!wide || !*wide) return {};
    const int length = static_cast<int>(std::wcslen(wide));
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, length, ansi.data(), size, nullptr, nullptr);
    return ansi;
}

std::wstring ToWide(const std::string& ansi) {
    if (ansi.empty()) return {};
    const int length = static_cast<int>(ansi.size());
    const int size = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, wide.data(), size);
    return wide;
}

}  // namespace dexlane::win32
