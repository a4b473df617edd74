#include "playback/opened_applications.h"

#include <algorithm>

namespace dexlane {

OpenedApplications::OpenedApplications(Desktop& desktop, const PlayTimeWindowTable& windows, Form1& form1,
                                       CloseCommandControls& controls)
    : desktop_(desktop), windows_(windows), form1_(form1), controls_(controls) {}

void OpenedApplications::SnapshotWindows(std::vector<WindowHandle>& list) {
    list.clear();
    desktop_.EnumerateWindows([&list](WindowHandle h) {
        list.push_back(h);
        return true;
    });
}

std::vector<WindowHandle> OpenedApplications::ListNewWindows() const {
    std::vector<WindowHandle> fresh;
    for (const WindowHandle h : WindowsAfterPlay) {
        if (std::find(WindowsBeforePlay.begin(), WindowsBeforePlay.end(), h) == WindowsBeforePlay.end()) {
            fresh.push_back(h);
        }
    }
    return fresh;
}

void OpenedApplications::CloseOpenedApplications(const ui::Form& ownWindow) {
    if (controls_.hideStatusWindow) controls_.hideStatusWindow();
    if (WindowsAfterPlay.size() > WindowsBeforePlay.size()) {
        const std::vector<WindowHandle> fresh = ListNewWindows();
        for (std::int32_t id = 1; id <= windows_.PlayTimeWindowCount; ++id) {
            const WindowHandle h = windows_.Entry(id).TopLevelWindowHandle;
            const bool isNew = std::find(fresh.begin(), fresh.end(), h) != fresh.end();
            if (isNew && h != 0 && h != ownWindow.Window()) desktop_.PostSystemCommand(h, sc::Close);
        }
    }
    DisableCloseCommands();
    FocusFileList(ownWindow);
}

void OpenedApplications::DisableCloseCommands() {
    form1_.CloseButton.SetEnabled(false);
    if (controls_.aquaCloseButton != nullptr) controls_.aquaCloseButton->SetEnabled(false);
    if (controls_.trayClose != nullptr) controls_.trayClose->SetEnabled(false);
}

void OpenedApplications::FocusFileList(const ui::Form& ownWindow) {
    if (&ownWindow == &form1_) {
        if (form1_.IsShown()) form1_.lstFiles.Focus();
        return;
    }
    if (&ownWindow == controls_.aquaMain && controls_.aquaFileList != nullptr)
        controls_.aquaFileList->Focus();
}

}  // namespace dexlane
