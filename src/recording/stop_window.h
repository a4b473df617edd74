// StopWindow: the small window that stays on top of every other window
// while a recording runs. Its one button stops the recording; the window
// cannot be closed or minimised by the user.
#pragma once

#include "platform/ui.h"

namespace dexlane {

class StopWindow : public ui::Form {
public:
    static constexpr std::uint32_t kKillFocusMessage = 8;  // WM_KILLFOCUS

    explicit StopWindow(ui::Toolkit& toolkit);

    // Gives the button the face, size and rounded region of the look of the
    // main window that was showing when the recording started.
    void Load(bool aquaLook, std::int32_t twipsPerPixelX, std::int32_t twipsPerPixelY);

    ui::Button stopButton;
    ui::Image background;

private:
    bool OnCloseRequested(ui::CloseReason reason) override;
    void OnActivated(bool byClick) override;
    void OnStateChanged() override;
    void OnResized() override;
};

}  // namespace dexlane
