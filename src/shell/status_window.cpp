#include "shell/status_window.h"

namespace dexlane {

StatusWindow::StatusWindow(Desktop& desktop, ui::Toolkit& toolkit) : desktop_(desktop), toolkit_(toolkit) {}

void StatusWindow::ShowSettingUpStatus() {
    ShowStatus(kSettingUpText);
}

void StatusWindow::ShowSuccessStatus() {
    ShowStatus(kSuccessText);
}

void StatusWindow::ShowStatus(const char* text) {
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
    if (!strip_) return;
    const ui::TwipsRect area = GetWorkArea(true);
    StatusStrip& strip = *strip_;
    strip.Move(area.left + area.width - strip.WidthTwips(), area.top + area.height - strip.HeightTwips(),
               strip.WidthTwips(), strip.HeightTwips());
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
