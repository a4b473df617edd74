#include "recording/stop_window.h"

#include "platform/button_region.h"

namespace dexlane {
namespace {

constexpr ui::TwipsRect kClassicButton{300, 90, 705, 570};
constexpr ui::TwipsRect kAquaButton{300, 90, 705, 535};
constexpr ui::TwipsRect kBackground{30, 30, 1590, 750};
constexpr ui::Colour kWhite{255, 255, 255};
constexpr std::int32_t kDesignedWidth = 1290, kDesignedHeight = 780;
// The notice takes a strip of this width left of the button, in the pale
// yellow of the system's information bars: the warning icon, then the text.
constexpr std::int32_t kNoticeWidth = 4500;
constexpr ui::Colour kNoticeColour{255, 255, 225};
constexpr ui::TwipsRect kNoticeIcon{60, 60, 600, 660};
constexpr ui::TwipsRect kNoticeText{660, 60, kNoticeWidth - 660, 660};

ui::TwipsRect Shifted(ui::TwipsRect rect, std::int32_t dx, std::int32_t dy) {
    return {rect.left + dx, rect.top + dy, rect.width, rect.height};
}

}  // namespace

StopWindow::StopWindow(ui::Toolkit& toolkit)
    : ui::Form(toolkit, "StopWindow", "Recording...", kDesignedWidth, kDesignedHeight),
      stopButton(*this, "stopButton", kClassicButton, ""),
      background(*this, "background", kBackground, ""),
      tableFullIcon(*this, "tableFullIcon", kNoticeIcon, ui::kWarningIconPicture),
      tableFullText(*this, "tableFullText", kNoticeText, kWindowTableFullText),
      designedButton_(kClassicButton) {
    SetBorder(ui::BorderStyle::FixedSingle, false, false, false);
    // The button ends 660 twips down: the size is what lies inside the frame.
    SetSizeIsClientArea(true);
    SetShowsInTaskbar(false);
    stopButton.SetBackColour(kWhite);
    stopButton.SetToolTip("Stop recording the activity");
    tableFullIcon.SetBackColour(kNoticeColour);
    tableFullText.SetBackColour(kNoticeColour);
    ShowNotice(false);
}

void StopWindow::Load(bool aquaLook, std::int32_t twipsPerPixelX, std::int32_t twipsPerPixelY) {
    designedButton_ = aquaLook ? kAquaButton : kClassicButton;
    stopButton.SetRegion(ButtonRegion(designedButton_.width, designedButton_.height,
                                      aquaLook ? region_rules::kStopButtonAqua : region_rules::kStopButtonClassic,
                                      twipsPerPixelX, twipsPerPixelY));
    stopButton.SetPicture(aquaLook ? "FACE_STOP_AQUA" : "FACE_STOP");
    background.SetPicture(aquaLook ? "STOP_BACKGROUND_AQUA" : "STOP_BACKGROUND_CLASSIC");
    if (ShowsWindowTableFull()) {
        ShowNotice(false);
        Move(LeftTwips(), TopTwips(), WidthTwips() - kNoticeWidth, HeightTwips());
    }
    Lay();
}

void StopWindow::ShowWindowTableFull() {
    if (ShowsWindowTableFull()) return;
    ShowNotice(true);
    Move(LeftTwips(), TopTwips(), WidthTwips() + kNoticeWidth, HeightTwips());
    Lay();
}

void StopWindow::ShowNotice(bool shown) {
    tableFullIcon.SetVisible(shown);
    tableFullText.SetVisible(shown);
}

// A window manager that keeps a captioned window at a least width larger than
// the designed one widens the surface: the button keeps its place from the
// middle of the surface, not from its left edge.
void StopWindow::OnResized() {
    Lay();
}

void StopWindow::Lay() {
    const std::int32_t notice = ShowsWindowTableFull() ? kNoticeWidth : 0;
    stopButton.SetBounds(Shifted(designedButton_, notice + (WidthTwips() - notice - kDesignedWidth) / 2,
                                 (HeightTwips() - kDesignedHeight) / 2));
    background.SetBounds(Shifted(kBackground, notice, 0));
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
