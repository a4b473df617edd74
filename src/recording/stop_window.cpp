#include "recording/stop_window.h"

#include "platform/button_region.h"

namespace dexlane {
namespace {

constexpr ui::TwipsRect kClassicButton{300, 90, 705, 570};
constexpr ui::TwipsRect kAquaButton{300, 90, 705, 535};
constexpr ui::Colour kWhite{255, 255, 255};
constexpr std::int32_t kDesignedWidth = 1290, kDesignedHeight = 780;

}  // namespace

StopWindow::StopWindow(ui::Toolkit& toolkit)
    : ui::Form(toolkit, "StopWindow", "Recording...", kDesignedWidth, kDesignedHeight),
      stopButton(*this, "stopButton", kClassicButton, ""),
      background(*this, "background", {30, 30, 1590, 750}, "") {
    SetBorder(ui::BorderStyle::FixedSingle, false, false, false);
    // The button ends 660 twips down: the size is what lies inside the frame.
    SetSizeIsClientArea(true);
    SetShowsInTaskbar(false);
    stopButton.SetBackColour(kWhite);
    stopButton.SetToolTip("Stop recording the activity");
}

void StopWindow::Load(bool aquaLook, std::int32_t twipsPerPixelX, std::int32_t twipsPerPixelY) {
    if (aquaLook) {
        stopButton.SetPicture("FACE_STOP_AQUA");
        stopButton.SetBounds(kAquaButton);
        stopButton.SetRegion(ButtonRegion(kAquaButton.width, kAquaButton.height,
                                          region_rules::kStopButtonAqua, twipsPerPixelX, twipsPerPixelY));
        background.SetPicture("STOP_BACKGROUND_AQUA");
    } else {
        stopButton.SetPicture("FACE_STOP");
        stopButton.SetBounds(kClassicButton);
        stopButton.SetRegion(ButtonRegion(kClassicButton.width, kClassicButton.height,
                                          region_rules::kStopButtonClassic, twipsPerPixelX, twipsPerPixelY));
        background.SetPicture("STOP_BACKGROUND_CLASSIC");
    }
}

// A window manager that keeps a captioned window at a least width larger than
// the designed one widens the surface: the button keeps its place from the
// middle of the surface, not from its left edge.
void StopWindow::OnResized() {
    const ui::TwipsRect designed = stopButton.Bounds().height == kAquaButton.height ? kAquaButton : kClassicButton;
    stopButton.SetBounds({designed.left + (WidthTwips() - kDesignedWidth) / 2,
                          designed.top + (HeightTwips() - kDesignedHeight) / 2, designed.width, designed.height});
}

// Only the stop button and the program's shutdown close the window.
bool StopWindow::OnCloseRequested(ui::CloseReason) {
    return false;
}

// The button is the only control and takes the focus; telling it that it lost
// the focus keeps the focus rectangle off its face. Not when a click
// activates the window: the button would take the message as the end of the
// press under way, and the click on it would be lost.
void StopWindow::OnActivated(bool byClick) {
    if (!byClick) Kit().PostToControl(stopButton, kKillFocusMessage, 1, 1);
}

void StopWindow::OnStateChanged() {
    if (State() == ui::WindowState::Minimized) SetState(ui::WindowState::Normal);
}

}  // namespace dexlane
