#include "playback/opened_applications.h"

#include <algorithm>

namespace dexlane {

OpenedApplications::OpenedApplications(Desktop& desktop, const WindowTable& windows,
                                       PlaybackWindows& ownWindows)
    : desktop_(desktop), windows_(windows), ownWindows_(ownWindows) {}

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
    ownWindows_.HideStatusWindow();
    if (WindowsAfterPlay.size() > WindowsBeforePlay.size()) {
        const std::vector<WindowHandle> fresh = ListNewWindows();
        for (std::int32_t id = 1; id <= windows_.PlayTimeWindowCount; ++id) {
            const WindowHandle h = windows_.Entry(id).TopLevelWindowHandle;
            const bool isNew = std::find(fresh.begin(), fresh.end(), h) != fresh.end();
            if (isNew && h != 0 && h != ownWindow.Window()) desktop_.PostSystemCommand(h, sc::Close);
        }
    }
    ownWindows_.DisableCloseCommands();
    ownWindows_.FocusFileList(ownWindow);
}

}  // namespace dexlane
