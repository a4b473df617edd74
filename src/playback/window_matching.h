// WindowMatching: ties each recorded window to a live top-level window the
// first time an event needs it (the exact caption, one retry after 7 s, then
// the class name among the processes started since the playback began), and
// brings it to the front and to its recorded place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/own_windows.h"
#include "platform/desktop.h"
#include "playback/playback_session.h"
#include "playback/window_table.h"

namespace dexlane {

// The ways version-2 files are played differently.
struct InterpreterRules {
    bool alwaysPlayMouseMoves = false;          // ignore "Play Mouse Move"
    bool activeWhenOwnedWindowInFront = false;  // compare with the foreground's top ancestor
    bool captionInNotFoundMessage = true;

    static InterpreterRules ForVersion(std::int32_t formatVersion);
};

class WindowMatching {
public:
    static constexpr std::uint32_t kRetrySearchPauseMs = 7000;
    static constexpr std::uint32_t kActivationPauseMs = 500;
    static constexpr std::uint32_t kPlacementPauseMs = 1000;
    // How long a window's program may take to answer and wait for input
    // before the window is placed and gets its first input.
    static constexpr std::uint32_t kReadyLimitMs = 5000;
    // How long a click for a window recorded without a caption waits for one
    // of its class to show, when none does yet.
    static constexpr std::uint32_t kCaptionlessWindowWaitMs = 2000;

    WindowMatching(Desktop& desktop, const OwnWindows& ownWindows, WindowTable& windows,
                   PlaybackSession& session);

    void UseRules(const InterpreterRules& rules) { rules_ = rules; }

    void FindRecordedWindow(std::int32_t WindowId);
    void ActivateRecordedWindow(WindowHandle h, std::int32_t WindowId);
    void PlaceWindow(WindowHandle h, std::int32_t WindowId);
    bool IsHandleAssigned(WindowHandle h) const { return windows_.IsHandleAssigned(h); }
    void FindWindowOfNewProcess(std::int32_t WindowId);
    bool IsWindowOfNewProcess(WindowHandle h) const;
    void ListNewProcesses(const std::vector<ProcessId>& current);
    std::vector<ProcessId> SnapshotProcesses();

    // The live window the input of entry WindowId goes to: its match, or for a
    // window recorded without a caption (a popup menu, a drop-down list) the
    // visible window of its class in front, the one that appeared last. 0 when
    // there is none.
    WindowHandle LiveWindowOf(std::int32_t WindowId);
    // Before a press for entry WindowId, recorded without a caption: when no
    // window of its class shows yet (the menu that the click before it opens,
    // from a program that is busy), waits for one, kCaptionlessWindowWaitMs
    // at most. True when it waited.
    bool AwaitCaptionlessWindow(std::int32_t WindowId);
    // Before a button is pressed for entry WindowId at pt: true when the point
    // lies in the entry's live window, in a window it owns, or in no window at
    // all (or when there is no live window to compare with). Otherwise stops the playback with a
    // message that names both windows and the point, and returns false.
    bool CheckClickTarget(std::int32_t WindowId, Point pt);

    // Taken by the driver just before the interpreter starts.
    std::vector<ProcessId> ProcessesAtStart;
    std::vector<ProcessId> NewProcessIds;
    std::string SearchCaption;
    std::string SearchClassName;
    WindowHandle FoundWindowHandle = 0;

private:
    WindowHandle ForegroundForActivation();
    bool SearchByCaption();
    WindowHandle FrontWindowOfClass(const std::string& className);
    // When neither caption nor class among new processes found the window: the
    // only window of the recorded class whose program is the recorded one (the
    // screen record names it), else 0.
    WindowHandle OnlyWindowOfRecordedProgram(std::int32_t WindowId);
    bool IsSameOrOwnedBy(WindowHandle window, WindowHandle owner);
    // The recorded window's caption for messages, as UTF-8: in full from the
    // screen record where it has one.
    std::string RecordedCaption(std::int32_t WindowId) const;

    Desktop& desktop_;
    const OwnWindows& ownWindows_;
    WindowTable& windows_;
    PlaybackSession& session_;
    InterpreterRules rules_;
    // The caption searched for as the screen record holds it; empty without one.
    std::string searchUnicodeCaption_;
};

}  // namespace dexlane
