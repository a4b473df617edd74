// EventManager30: replays one recorded event, and ties each recorded window to
// a live top-level window the first time an event needs it (exact caption,
// one retry after 7 s, then the class name among processes started since the
// playback began), bringing it to the front and to its recorded place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/ui.h"
#include "playback/input_injector.h"
#include "playback/play_time_windows.h"
#include "playback/playback_session.h"
#include "shell/app_state.h"
#include "shell/own_windows.h"
#include "workspace/workspace_records.h"

namespace dexlane {

// The ways version-2 files are played differently.
struct InterpreterRules {
    bool alwaysPlayMouseMoves = false;          // ignore "Play Mouse Move"
    bool activeWhenOwnedWindowInFront = false;  // compare with the foreground's top ancestor
    bool captionInNotFoundMessage = true;

    static InterpreterRules ForVersion(std::int32_t formatVersion);
};

class EventManager30 {
public:
    static constexpr std::uint32_t kRetrySearchPauseMs = 7000;
    static constexpr std::uint32_t kActivationPauseMs = 500;
    static constexpr std::uint32_t kPlacementPauseMs = 1000;
    static constexpr std::uint32_t kShowDesktopPauseMs = 2000;

    EventManager30(Desktop& desktop, AppState& state, const OwnWindows& ownWindows,
                   const ui::MenuItem& mnuPlayMouseMove, PlayTimeWindowTable& windows,
                   InputInjector& injector, PlaybackSession& session);

    void UseRules(const InterpreterRules& rules) { rules_ = rules; }

    // --- Replays (event_manager30.cpp) ---
    void ReplayKeyboardEvent(const KeyboardEventRecord& event);
    void ReplayMouseEvent(const MouseEventRecord& event);

    // --- Window matching and activation (window_matching.cpp) ---
    void FindRecordedWindow(std::int32_t WindowId);
    void ActivateRecordedWindow(WindowHandle h, std::int32_t WindowId);
    void PlaceWindow(WindowHandle h, std::int32_t WindowId);
    bool IsHandleAssigned(WindowHandle h) const { return windows_.IsHandleAssigned(h); }
    void FindWindowOfNewProcess(std::int32_t WindowId);
    bool IsWindowOfNewProcess(WindowHandle h) const;
    void ListNewProcesses(const std::vector<ProcessId>& current);
    std::vector<ProcessId> SnapshotProcesses();

    // Cleared by the driver at the start of every playback.
    bool DesktopShown = false;
    // Taken by the driver just before the interpreter starts.
    std::vector<ProcessId> ProcessesAtStart;
    std::vector<ProcessId> NewProcessIds;
    std::string SearchCaption;
    std::string SearchClassName;
    WindowHandle FoundWindowHandle = 0;

private:
    // The search, activation and waits before the input of an event for entry WindowId.
    void WindowStep(std::int32_t WindowId, std::int32_t delta, bool pauseInMatchedBrowser);
    void PauseFor(std::int32_t delta);
    bool InBrowser(std::int32_t WindowId) const;
    void ShowDesktop();
    // Events naming no loaded window do not come from a recording; they stop the playback.
    bool CheckWindowId(std::int32_t WindowId, bool isMouseEvent);
    WindowHandle ForegroundForActivation();
    bool SearchByCaption();

    Desktop& desktop_;
    AppState& state_;
    const OwnWindows& ownWindows_;
    const ui::MenuItem& mnuPlayMouseMove_;
    PlayTimeWindowTable& windows_;
    InputInjector& injector_;
    PlaybackSession& session_;
    InterpreterRules rules_;
};

}  // namespace dexlane
