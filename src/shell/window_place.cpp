#include "shell/window_place.h"

#include <charconv>
#include <string>

#include "playback/screen_placement.h"

namespace dexlane {
namespace {

constexpr std::int32_t kCaptionHeightMetric = 4;  // SM_CYCAPTION

}  // namespace

WindowPlace::WindowPlace(Desktop& desktop, SettingsFile& settings) : desktop_(desktop), settings_(settings) {}

std::optional<std::int32_t> WindowPlace::ReadTwips(const char* key) {
    const std::string text = settings_.ReadSetting(key, "");
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void WindowPlace::Restore(const MainWindows& windows) {
    const std::optional<std::int32_t> left = ReadTwips(kLeftKey);
    const std::optional<std::int32_t> top = ReadTwips(kTopKey);
    if (!left || !top) return;
    const std::int32_t perPixelX = std::max(desktop_.TwipsPerPixelX(), 1);
    const std::int32_t perPixelY = std::max(desktop_.TwipsPerPixelY(), 1);
    for (MainWindow* window : {static_cast<MainWindow*>(&windows.classic), &windows.aqua}) {
        const std::int32_t x = *left / perPixelX;
        const std::int32_t y = *top / perPixelY;
        const Rect remembered{x, y, x + window->WidthTwips() / perPixelX, y + window->HeightTwips() / perPixelY};
        const Rect placed = PlaceOnTodaysScreens(remembered, desktop_.Monitors(),
                                                 desktop_.SystemMetric(kCaptionHeightMetric));
        window->Move(placed.left * perPixelX, placed.top * perPixelY, window->WidthTwips(), window->HeightTwips());
    }
}

void WindowPlace::Save(const MainWindow& shown) {
    settings_.WriteSetting(kLeftKey, std::to_string(shown.LeftTwips()));
    settings_.WriteSetting(kTopKey, std::to_string(shown.TopTwips()));
}

}  // namespace dexlane
