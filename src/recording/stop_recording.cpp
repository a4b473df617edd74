#include "recording/stop_recording.h"

#include "shell/shapes.h"

namespace dexlane {
namespace {

constexpr ui::TwipsRect kClassicButton{300, 90, 705, 570};
constexpr ui::TwipsRect kAquaButton{300, 90, 705, 535};
constexpr ui::Colour kWhite{255, 255, 255};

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
        Command1.SetRegion(ButtonRegion(kAquaButton.width, kAquaButton.height, region_rules::kStopButtonAqua,
                                        twipsPerPixelX, twipsPerPixelY));
        Image1.SetPicture("STOP_BACKGROUND_AQUA");
    } else {
        Command1.SetPicture("FACE_STOP");
        Command1.SetBounds(kClassicButton);
        Command1.SetRegion(ButtonRegion(kClassicButton.width, kClassicButton.height,
                                        region_rules::kStopButtonClassic, twipsPerPixelX, twipsPerPixelY));
        Image1.SetPicture("STOP_BACKGROUND_CLASSIC");
    }
}

// Only the stop button and the program's shutdown close the window.
bool StopRecording::OnCloseRequested(ui::CloseReason) {
    return false;
}

// The button is the only control and takes the focus; telling it that it lost
// the focus keeps the focus rectangle off its face. Not when a click
// activates the window: the button would take the message as the end of the
// press under way, and the click on it would be lost.
void StopRecording::OnActivated(bool byClick) {
    if (!byClick) Kit().PostToControl(Command1, kKillFocusMessage, 1, 1);
}

void StopRecording::OnStateChanged() {
    if (State() == ui::WindowState::Minimized) SetState(ui::WindowState::Normal);
}

}  // namespace dexlane
