#include "shell/window_shaping.h"

namespace dexlane {

namespace {
constexpr std::uint32_t kFirstVersionWithRefinements = 5;
}

WindowShaping::WindowShaping(Desktop& desktop) : desktop_(desktop) {}

std::uint32_t WindowShaping::GetWindowsMajorVersion() {
    return desktop_.Version().major;
}

void WindowShaping::ShapeMainWindows(const MainWindows& windows) {
    const bool refined = GetWindowsMajorVersion() >= kFirstVersionWithRefinements;
    for (MainWindow* window : {static_cast<MainWindow*>(&windows.classic), &windows.aqua}) {
        if (refined) {
            RoundButtons(*window);
        } else {
            Narrow(*window);
        }
    }
}

// The Schedule button lies along the right edge: the narrower window cuts it off.
void WindowShaping::Narrow(MainWindow& window) {
    const std::int32_t cut = window.scheduleButton.Bounds().width + kNarrowingMargin;
    window.Move(window.LeftTwips(), window.TopTwips(), window.WidthTwips() - cut, window.HeightTwips());
    ui::TwipsRect grid = window.fileGrid.Bounds();
    grid.width -= cut;
    window.fileGrid.SetBounds(grid);
}

void WindowShaping::RoundButtons(MainWindow& window) {
    const bool aqua = window.IsAqua();
    ShapeButton(window.scheduleButton, aqua ? region_rules::kAquaSchedule : region_rules::kClassicSchedule);
    const RegionRule& big = aqua ? region_rules::kAquaBigButton : region_rules::kClassicBigButton;
    for (ui::Button* button : {&window.newButton, &window.openButton, &window.closeButton})
        ShapeButton(*button, big);
}

void WindowShaping::ShapeButton(ui::Button& button, const RegionRule& rule) {
    button.SetRegion(ButtonRegion(button.Bounds().width, button.Bounds().height, rule,
                                  desktop_.TwipsPerPixelX(), desktop_.TwipsPerPixelY()));
}

void WindowShaping::MakeWindowTranslucent(ui::Form& window) {
    if (GetWindowsMajorVersion() < kFirstVersionWithRefinements) return;
    window.SetAlpha(kAquaAlpha);
}

}  // namespace dexlane
