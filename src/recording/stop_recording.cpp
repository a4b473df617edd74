#include "recording/stop_recording.h"

#include <cmath>

namespace dexlane {
namespace {

constexpr ui::TwipsRect kClassicButton{300, 90, 705, 570};
constexpr ui::TwipsRect kAquaButton{300, 90, 705, 535};
constexpr ui::Colour kWhite{255, 255, 255};

// Twips to whole pixels, a half going to the even neighbour.
std::int32_t ToPixels(std::int32_t twips, std::int32_t twipsPerPixel) {
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(twips) / twipsPerPixel));
}

// The rounded shape of the button: its right and bottom edges are pulled in by
// the look's margins, its corners are ellipses of the look's size.
ui::RoundedRegion ButtonRegion(const ui::TwipsRect& button, std::int32_t rightMargin,
                               std::int32_t bottomMargin, std::int32_t corner, std::int32_t twipsPerPixelX,
                               std::int32_t twipsPerPixelY) {
    return {1,
            1,
            ToPixels(button.width - rightMargin, twipsPerPixelX),
            ToPixels(button.height - bottomMargin, twipsPerPixelY),
            corner,
            corner};
}

}  // namespace

StopRecording::StopRecording(ui::Toolkit& toolkit)
    : ui::Form(toolkit, "StopRecording", "Recording...", 1290, 780),
      Command1(*this, "Command1", kClassicButton, ""),
      Image1(*this, "Image1", {30, 30, 1590, 750}, "") {
    SetBorder(ui::BorderStyle::FixedSingle, false, false, false);
    // The button ends 660 twips down: the size is what lies inside the frame.
    SetSizeIsClientArea(true);
    SetShowsInTaskbar(false);
    Command1.SetBackColour(kWhite);
    Command1.SetToolTip("Stop recording the activity");
}

void StopRecording::Load(bool aquaLook, std::int32_t twipsPerPixelX, std::int32_t twipsPerPixelY) {
    if (aquaLook) {
        Command1.SetPicture("FACE_STOP_AQUA");
        Command1.SetBounds(kAquaButton);
        Command1.SetRegion(ButtonRegion(kAquaButton, 10, 15, 25, twipsPerPixelX, twipsPerPixelY));
        Image1.SetPicture("BANNER_AQUA");
    } else {
        Command1.SetPicture("FACE_STOP");
        Command1.SetBounds(kClassicButton);
        Command1.SetRegion(ButtonRegion(kClassicButton, 10, 25, 30, twipsPerPixelX, twipsPerPixelY));
        Image1.SetPicture("BANNER_CLASSIC");
    }
}

// Only the stop button and the program's shutdown close the window.
bool StopRecording::OnCloseRequested(ui::CloseReason) {
    return false;
}

// The button is the only control and takes the focus; telling it that it lost
// the focus keeps the focus rectangle off its face.
void StopRecording::OnActivated() {
    Kit().PostToControl(Command1, kKillFocusMessage, 1, 1);
}

void StopRecording::OnStateChanged() {
    if (State() == ui::WindowState::Minimized) SetState(ui::WindowState::Normal);
}

}  // namespace dexlane
