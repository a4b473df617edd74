#include "playback/window_names.h"

namespace dexlane {

namespace {
constexpr std::int32_t kClassNameBuffer = 100;
constexpr std::int32_t kCaptionBuffer = 256;
}  // namespace

std::string LiveWindowName(Desktop& desktop, WindowHandle window) {
    // The window's texts come in the ANSI code page; messages take UTF-8.
    const std::string caption = desktop.AnsiToUtf8(desktop.Caption(window, kCaptionBuffer));
    return caption.empty() ? "of class '" + desktop.AnsiToUtf8(desktop.ClassName(window, kClassNameBuffer)) + "'"
                           : "'" + caption + "'";
}

}  // namespace dexlane
