// StopWindow: the small window that stays on top of every other window
// while a recording runs. Its one button stops the recording; the window
// cannot be closed or minimised by the user. When the recording can take no
// more windows, a notice beside the button says so at once.
#pragma once

#include "platform/ui.h"

namespace dexlane {

class StopWindow : public ui::Form {
public:
    static constexpr std::uint32_t kKillFocusMessage = 8;  // WM_KILLFOCUS
    static constexpr const char* kWindowTableFullText =
        "This recording has met 70 windows, as many as it can keep: input to other windows is no longer "
        "recorded. Stop to save what was recorded.";

    explicit StopWindow(ui::Toolkit& toolkit);

    // Gives the button the face, size and rounded region of the look of the
    // main window that was showing when the recording started, without the notice.
    void Load(bool aquaLook, std::int32_t twipsPerPixelX, std::int32_t twipsPerPixelY);
    // Widens the window to the left of the button for the notice that the
    // window table is full; the place is the caller's to adjust.
    void ShowWindowTableFull();
    bool ShowsWindowTableFull() const { return tableFullText.Visible(); }

    ui::Button stopButton;
    ui::Image background;
    ui::Image tableFullIcon;
    ui::Label tableFullText;

private:
    bool OnCloseRequested(ui::CloseReason reason) override;
    void OnActivated(bool byClick) override;
    void OnStateChanged() override;
    void OnResized() override;
    void ShowNotice(bool shown);
    // Puts the button and its background in the middle of the room right of the notice.
    void Lay();

    ui::TwipsRect designedButton_;
};

}  // namespace dexlane
