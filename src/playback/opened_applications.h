// The command that closes again the windows the last playback opened: every
// window matched to a recorded window that did not exist when the playback
// began is asked to close, as from its system menu.
#pragma once

#include <functional>
#include <vector>

#include "platform/desktop.h"
#include "platform/ui.h"
#include "playback/play_time_windows.h"
#include "shell/form1.h"

namespace dexlane {

// The parts of the user interface the command switches that come with the
// program's shell; what is not there yet is left empty.
struct CloseCommandControls {
    const ui::Form* aquaMain = nullptr;  // DuduzOzed
    ui::Button* aquaCloseButton = nullptr;
    ui::DropDownList* aquaFileList = nullptr;
    ui::MenuItem* trayClose = nullptr;  // the tray menu's "&Close"
    std::function<void()> hideStatusWindow;
};

class OpenedApplications {
public:
    OpenedApplications(Desktop& desktop, const PlayTimeWindowTable& windows, Form1& form1,
                       CloseCommandControls& controls);

    void SnapshotWindows(std::vector<WindowHandle>& list);
    std::vector<WindowHandle> ListNewWindows() const;
    // ownWindow: the main window whose button or menu was used (Form1 for the tray).
    void CloseOpenedApplications(const ui::Form& ownWindow);

    std::vector<WindowHandle> WindowsBeforePlay;
    std::vector<WindowHandle> WindowsAfterPlay;

private:
    void DisableCloseCommands();
    void FocusFileList(const ui::Form& ownWindow);

    Desktop& desktop_;
    const PlayTimeWindowTable& windows_;
    Form1& form1_;
    CloseCommandControls& controls_;
};

}  // namespace dexlane
