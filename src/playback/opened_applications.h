// The command that closes again the windows the last playback opened: every
// window matched to a recorded window, in any of its runs, that did not exist
// when the playback began is asked to close, as from its system menu. Windows
// the playback closed meanwhile change nothing of that.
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
    // At the start of a playback: no window has been matched yet.
    void ForgetMatchedWindows() { matchedWindows_.clear(); }
    // At the end of a run: the windows its recorded windows were matched to.
    void NoteMatchedWindows();
    // ownWindow: the main window whose button or menu was used (the Classic one for the tray).
    void CloseOpenedApplications(const ui::Form& ownWindow);

    std::vector<WindowHandle> WindowsBeforePlay;
    std::vector<WindowHandle> WindowsAfterPlay;

private:
    Desktop& desktop_;
    const WindowTable& windows_;
    PlaybackWindows& ownWindows_;
    std::vector<WindowHandle> matchedWindows_;
};

}  // namespace dexlane
