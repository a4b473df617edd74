#include "platform/win32/window_text.h"

#include "platform/win32/text_conversion.h"

namespace dexlane::win32 {

std::string WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return Utf8(text);
}

void SetWindowTextOf(HWND window, const std::string& text) {
    SetWindowTextW(window, Wide(text).c_str());
}

}  // namespace dexlane::win32
