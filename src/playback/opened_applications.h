// The command that closes again the windows the last playback opened: every
// window matched to a recorded window that did not exist when the playback
// began is asked to close, as from its system menu.
#pragma once

#include <vector>

#include "platform/desktop.h"
#include "platform/ui.h"
#include "playback/playback_windows.h"
#include "playback/window_table.h"

namespace dexlane {

class OpenedApplications {
public:
    OpenedApplications(Desktop& desktop, const WindowTable& windows, PlaybackWindows& ownWindows);

    void SnapshotWindows(std::vector<WindowHandle>& list);
    std::vector<WindowHandle> ListNewWindows() const;
    // ownWindow: the main window whose button or menu was used (the Classic one for the tray).
    void CloseOpenedApplications(const ui::Form& ownWindow);

    std::vector<WindowHandle> WindowsBeforePlay;
    std::vector<WindowHandle> WindowsAfterPlay;

private:
    Desktop& desktop_;
    const WindowTable& windows_;
    PlaybackWindows& ownWindows_;
};

}  // namespace dexlane
