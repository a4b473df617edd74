#include "playback/window_names.h"

namespace dexlane {

namespace {
constexpr std::int32_t kClassNameBuffer = 100;
}  // namespace

std::string LiveWindowName(Desktop& desktop, WindowHandle window) {
    const std::string caption = desktop.UnicodeCaption(window);
    return caption.empty() ? "of class '" + desktop.AnsiToUtf8(desktop.ClassName(window, kClassNameBuffer)) + "'"
                           : "'" + caption + "'";
}

}  // namespace dexlane
