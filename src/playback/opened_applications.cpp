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

void OpenedApplications::NoteMatchedWindows() {
    for (std::int32_t id = 1; id <= windows_.PlayTimeWindowCount; ++id) {
        const WindowHandle h = windows_.Entry(id).TopLevelWindowHandle;
        if (h != 0 && std::ranges::find(matchedWindows_, h) == matchedWindows_.end())
            matchedWindows_.push_back(h);
    }
}

void OpenedApplications::CloseOpenedApplications(const ui::Form& ownWindow) {
    ownWindows_.HideStatusWindow();
    // The windows that are new since the start, whatever the playback closed:
    // comparing how many windows there were would miss them when it also closed one.
    const std::vector<WindowHandle> fresh = ListNewWindows();
    for (const WindowHandle h : matchedWindows_) {
        const bool isNew = std::ranges::find(fresh, h) != fresh.end();
        if (isNew && h != ownWindow.Window()) desktop_.PostSystemCommand(h, sc::Close);
    }
    ownWindows_.DisableCloseCommands();
    ownWindows_.FocusFileList(ownWindow);
}

}  // namespace dexlane
