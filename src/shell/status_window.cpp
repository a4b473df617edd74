#include "shell/status_window.h"

namespace dexlane {

StatusWindow::StatusWindow(Desktop& desktop, ui::Toolkit& toolkit) : desktop_(desktop), toolkit_(toolkit) {}

void StatusWindow::ShowSettingUpStatus() {
    ShowStatus(kSettingUpText);
}

void StatusWindow::ShowSuccessStatus() {
    ShowStatus(kSuccessText);
}

void StatusWindow::ShowRunStatus(std::int32_t run, std::int32_t runs) {
    ShowStatus("Setting up the Workspace, run " + std::to_string(run) + " of " + std::to_string(runs) +
               ". Keep ESC key pressed to abort");
}

void StatusWindow::ShowStatus(const std::string& text) {
    if (!strip_) strip_ = std::make_unique<StatusStrip>(toolkit_);
    PlaceStatusWindow();
    strip_->Show();
    strip_->SetTopmost(true);
    strip_->statusText.SetText(text);
}

void StatusWindow::HideStatusWindow() {
    if (!strip_) return;
    strip_->SetTopmost(false);
    strip_->Close();
    strip_.reset();
}

void StatusWindow::PlaceStatusWindow() {
    PlaceInCorner(0);
}

void StatusWindow::PlaceInCorner(int corner) {
    if (!strip_) return;
    // In pixels, the strip's size turned into whole pixels once: a place and a
    // size turned from twips each on its own may each round up and end a pixel
    // beyond the work area.
    const std::int32_t dpi = toolkit_.ScreenDpi();
    const ui::TwipsRect area = GetWorkArea(false);
    const std::int32_t width = ui::TwipsToPixels(StatusStrip::kWidth, dpi);
    const std::int32_t height = ui::TwipsToPixels(StatusStrip::kHeight, dpi);
    const bool right = corner % 2 == 0, bottom = corner < 2;
    const std::int32_t left = right ? area.left + area.width - width : area.left;
    const std::int32_t top = bottom ? area.top + area.height - height : area.top;
    strip_->Move(ui::PixelsToTwips(left, dpi), ui::PixelsToTwips(top, dpi), ui::PixelsToTwips(width, dpi),
                 ui::PixelsToTwips(height, dpi));
}

void StatusWindow::KeepClearOf(Point point) {
    if (!strip_) return;
    // A pointer this close to the strip may still hit it.
    constexpr std::int32_t kMargin = 8;
    const auto covers = [&] {
        const Rect r = desktop_.WindowRect(strip_->Window());
        return point.x >= r.left - kMargin && point.x < r.right + kMargin && point.y >= r.top - kMargin &&
               point.y < r.bottom + kMargin;
    };
    for (int corner = 0; corner < 4 && covers(); ++corner) PlaceInCorner(corner);
}

ui::TwipsRect StatusWindow::GetWorkArea(bool twips) {
    const Rect area = desktop_.WorkArea();
    const std::int32_t tx = twips ? desktop_.TwipsPerPixelX() : 1;
    const std::int32_t ty = twips ? desktop_.TwipsPerPixelY() : 1;
    const std::int32_t left = area.left * tx, right = area.right * tx;
    const std::int32_t top = area.top * ty, bottom = area.bottom * ty;
    return {left, top, right - left, bottom - top};
}

}  // namespace dexlane
