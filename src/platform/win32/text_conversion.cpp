#include "platform/win32/text_conversion.h"

#include <windows.h>

#include <cwchar>

namespace dexlane::win32 {
namespace {

std::wstring ToUtf16(unsigned codePage, std::string_view bytes) {
    if (bytes.empty()) return {};
    const int length = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), length, wide.data(), size);
    return wide;
}

std::string FromUtf16(unsigned codePage, std::wstring_view wide) {
    if (wide.empty()) return {};
    const int length = static_cast<int>(wide.size());
    const int size = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

}  // namespace

std::wstring Wide(std::string_view utf8) {
    return ToUtf16(CP_UTF8, utf8);
}

std::string Utf8(std::wstring_view wide) {
    return FromUtf16(CP_UTF8, wide);
}

std::string Utf8(const wchar_t* wide) {
    return wide ? Utf8(std::wstring_view(wide)) : std::string();
}

std::string AnsiToUtf8(std::string_view ansi) {
    return Utf8(ToUtf16(CP_ACP, ansi));
}

std::string Utf8ToAnsi(std::string_view utf8) {
    return FromUtf16(CP_ACP, Wide(utf8));
}

}  // namespace dexlane::win32
