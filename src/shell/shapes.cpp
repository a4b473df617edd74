#include "shell/shapes.h"

#include <cmath>

namespace dexlane {

namespace {

constexpr std::uint32_t kFirstVersionWithRefinements = 5;

// To the nearest whole pixel, a half going to the even neighbour.
std::int32_t RoundedQuotient(std::int32_t twips, std::int32_t twipsPerPixel) {
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(twips) / twipsPerPixel));
}

}  // namespace

ui::RoundedRegion ButtonRegion(std::int32_t widthTwips, std::int32_t heightTwips, const RegionRule& rule,
                               std::int32_t twipsPerPixelX, std::int32_t twipsPerPixelY) {
    return {1,
            1,
            RoundedQuotient(widthTwips - rule.insetRight, twipsPerPixelX),
            RoundedQuotient(heightTwips - rule.insetBottom, twipsPerPixelY),
            rule.corner,
            rule.corner};
}

Shapes::Shapes(Desktop& desktop, ui::Toolkit& toolkit) : desktop_(desktop), toolkit_(toolkit) {}

// ===== The status window =====

void Shapes::ShowSettingUpStatus() {
    ShowStatus(kSettingUpText);
}

void Shapes::ShowSuccessStatus() {
    ShowStatus(kSuccessText);
}

void Shapes::ShowStatus(const char* text) {
    if (!statusWindow_) statusWindow_ = std::make_unique<Form11>(toolkit_);
    PlaceStatusWindow();
    statusWindow_->Show();
    statusWindow_->SetTopmost(true);
    statusWindow_->Label1.SetText(text);
}

void Shapes::HideStatusWindow() {
    if (!statusWindow_) return;
    statusWindow_->SetTopmost(false);
    statusWindow_->Close();
    statusWindow_.reset();
}

void Shapes::PlaceStatusWindow() {
    if (!statusWindow_) return;
    const ui::TwipsRect area = GetWorkArea(true);
    Form11& window = *statusWindow_;
    window.Move(area.left + area.width - window.WidthTwips(), area.top + area.height - window.HeightTwips(),
                window.WidthTwips(), window.HeightTwips());
}

ui::TwipsRect Shapes::GetWorkArea(bool twips) {
    const Rect area = desktop_.WorkArea();
    const std::int32_t tx = twips ? desktop_.TwipsPerPixelX() : 1;
    const std::int32_t ty = twips ? desktop_.TwipsPerPixelY() : 1;
    const std::int32_t left = area.left * tx, right = area.right * tx;
    const std::int32_t top = area.top * ty, bottom = area.bottom * ty;
    return {left, top, right - left, bottom - top};
}

// ===== Shaping the main windows =====

std::uint32_t Shapes::GetWindowsMajorVersion() {
    return desktop_.Version().major;
}

void Shapes::ShapeMainWindows(MainWindow& classic, MainWindow& aqua) {
    if (GetWindowsMajorVersion() < kFirstVersionWithRefinements) {
        Narrow(classic);
        Narrow(aqua);
        return;
    }
    RoundButtons(classic);
    RoundButtons(aqua);
}

// The Schedule button lies along the right edge: the narrower window cuts it off.
void Shapes::Narrow(MainWindow& window) {
    const std::int32_t cut = window.Schedule.Bounds().width + kNarrowingMargin;
    window.Move(window.LeftTwips(), window.TopTwips(), window.WidthTwips() - cut, window.HeightTwips());
    ui::TwipsRect grid = window.MSFlexGrid1.Bounds();
    grid.width -= cut;
    window.MSFlexGrid1.SetBounds(grid);
}

void Shapes::RoundButtons(MainWindow& window) {
    const bool aqua = window.IsAqua();
    ShapeButton(window.Schedule, aqua ? region_rules::kAquaSchedule : region_rules::kClassicSchedule);
    const RegionRule& big = aqua ? region_rules::kAquaBigButton : region_rules::kClassicBigButton;
    for (ui::Button* button : {&window.NewButton, &window.OpenButton, &window.CloseButton})
        ShapeButton(*button, big);
}

void Shapes::ShapeButton(ui::Button& button, const RegionRule& rule) {
    button.SetRegion(ButtonRegion(button.Bounds().width, button.Bounds().height, rule,
                                  desktop_.TwipsPerPixelX(), desktop_.TwipsPerPixelY()));
}

void Shapes::MakeWindowTranslucent(ui::Form& window) {
    if (GetWindowsMajorVersion() < kFirstVersionWithRefinements) return;
    window.SetAlpha(kAquaAlpha);
}

}  // namespace dexlane
