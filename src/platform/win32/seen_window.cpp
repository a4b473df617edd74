#include "platform/win32/seen_window.h"

#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/text_conversion.h"

namespace dexlane::win32 {
namespace {

constexpr int kClassNameChars = 100;  // as the recorder reads class names: at most 99 characters
constexpr int kFirstCaptionChars = 256;
constexpr int kLongestCaptionChars = 1 << 16;

// InternalGetWindowText reads the stored title without sending WM_GETTEXT,
// which GetWindowText sends to windows of this process.
std::wstring CaptionOf(HWND window) {
    for (int chars = kFirstCaptionChars;; chars *= 2) {
        std::wstring text(static_cast<std::size_t>(chars), L'\0');
        const int length = InternalGetWindowText(window, text.data(), chars);
        if (length < chars - 1 || chars >= kLongestCaptionChars) {
            text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
            return text;
        }
    }
}

std::wstring ClassNameOf(HWND window) {
    wchar_t name[kClassNameChars] = {};
    const int length = GetClassNameW(window, name, kClassNameChars);
    return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

}  // namespace

SeenWindow SeeRootOf(HWND window) {
    SeenWindow seen;
    const HWND root = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
    if (root == nullptr) return seen;
    seen.root = FromHwnd(root);
    seen.unicodeClassName = Utf8(ClassNameOf(root));
    seen.unicodeCaption = Utf8(CaptionOf(root));
    // The ANSI texts as GetClassNameA and GetWindowTextA would give them.
    seen.className = Utf8ToAnsi(seen.unicodeClassName).substr(0, kClassNameChars - 1);
    seen.caption = Utf8ToAnsi(seen.unicodeCaption);
    RECT rect{};
    if (GetWindowRect(root, &rect)) seen.rect = {rect.left, rect.top, rect.right, rect.bottom};
    return seen;
}

}  // namespace dexlane::win32
