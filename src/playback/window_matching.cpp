#include "playback/window_matching.h"

#include <algorithm>
#include <cctype>

#include "playback/screen_placement.h"
#include "playback/window_names.h"

namespace dexlane {

namespace {

constexpr std::int32_t kClassNameBuffer = 100;  // class names longer than 99 characters are cut
constexpr std::size_t kFirstProcessCapacity = 4;

// The file name of a path, in lower case: Windows compares file names without case.
std::string FoldedFileName(const std::string& path) {
    std::string name = path.substr(path.find_last_of("\\/") + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

template <typename Id>
bool Contains(const std::vector<Id>& ids, Id id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

InterpreterRules InterpreterRules::ForVersion(std::int32_t formatVersion) {
    InterpreterRules rules;
    if (formatVersion == kFormatVersion2) {
        rules.alwaysPlayMouseMoves = true;
        rules.activeWhenOwnedWindowInFront = true;
        rules.captionInNotFoundMessage = false;
    }
    return rules;
}

WindowMatching::WindowMatching(Desktop& desktop, const OwnWindows& ownWindows,
                               WindowTable& windows, PlaybackSession& session)
    : desktop_(desktop), ownWindows_(ownWindows), windows_(windows), session_(session) {}

void WindowMatching::FindRecordedWindow(std::int32_t WindowId) {
    desktop_.PumpMessages();
    WindowTableEntry& entry = windows_.Entry(WindowId);
    // A window without caption cannot be told apart from others; its input goes
    // to whichever window has the focus.
    if (entry.WindowCaptionLength == 0) return;

    SearchCaption = entry.WindowCaption;
    // The screen record's caption has every character, so that a title in a
    // script the ANSI code page lacks is told from others with as many "?".
    const ScreenWindowRecord* recorded = session_.RecordedScreenWindow(WindowId);
    searchUnicodeCaption_ = recorded != nullptr ? recorded->caption : std::string();
    FoundWindowHandle = 0;
    // A stop request (ESC, the program shutting down) ends the search at once:
    // no retry, no fallback, no message.
    bool found = SearchByCaption();
    desktop_.PumpMessages();
    if (!found) {
        desktop_.PumpMessages();
        if (session_.StopRequested()) return;
        // The retry ends as soon as a window with the caption appears.
        found = desktop_.PauseUntil(kRetrySearchPauseMs, [this] {
            return SearchByCaption() || session_.StopRequested();
        }) && FoundWindowHandle != 0;
        desktop_.PumpMessages();
    }
    if (session_.StopRequested()) return;
    if (!found) {
        FindWindowOfNewProcess(WindowId);
        if (FoundWindowHandle == 0) FoundWindowHandle = OnlyWindowOfRecordedProgram(WindowId);
        if (FoundWindowHandle == 0) {
            session_.AbortPlayback(
                PlayOutcome::WindowNotFound,
                rules_.captionInNotFoundMessage
                    ? "Cannot find window or application titled '" + RecordedCaption(WindowId) +
                          "' that was open during recording. See Help section  'Error Messages'  for more "
                          "information."
                    : "Can not find window or application that was open during recording. See Help section  "
                      "'Error Messages'  for more information.");
            return;
        }
    }
    entry.TopLevelWindowHandle = FoundWindowHandle;
    entry.WindowHandleAssigned = true;
    ActivateRecordedWindow(FoundWindowHandle, WindowId);
}

std::string WindowMatching::RecordedCaption(std::int32_t WindowId) const {
    const ScreenWindowRecord* recorded = session_.RecordedScreenWindow(WindowId);
    return recorded != nullptr && !recorded->caption.empty() ? recorded->caption
                                                             : desktop_.AnsiToUtf8(windows_.Entry(WindowId).WindowCaption);
}

WindowHandle WindowMatching::OnlyWindowOfRecordedProgram(std::int32_t WindowId) {
    const WindowTableEntry& entry = windows_.Entry(WindowId);
    const ScreenWindowRecord* recorded = session_.RecordedScreenWindow(WindowId);
    if (recorded == nullptr || recorded->programFile.empty() || entry.WindowClassNameLength == 0) return 0;
    const std::string program = FoldedFileName(recorded->programFile);
    std::vector<WindowHandle> candidates;
    desktop_.EnumerateWindows([&](WindowHandle h) {
        if (desktop_.ClassName(h, kClassNameBuffer) == entry.WindowClassName && !IsHandleAssigned(h) &&
            FoldedFileName(desktop_.ProcessProgramFile(desktop_.WindowProcess(h))) == program) {
            candidates.push_back(h);
        }
        return candidates.size() < 2;
    });
    // Two such windows cannot be told apart: the caller reports the window as not found.
    return candidates.size() == 1 ? candidates.front() : 0;
}

WindowHandle WindowMatching::LiveWindowOf(std::int32_t WindowId) {
    const WindowTableEntry& entry = windows_.Entry(WindowId);
    if (entry.WindowHandleAssigned) return entry.TopLevelWindowHandle;
    if (entry.WindowCaptionLength != 0 || entry.WindowClassNameLength == 0) return 0;
    return FrontWindowOfClass(entry.WindowClassName);
}

bool WindowMatching::AwaitCaptionlessWindow(std::int32_t WindowId) {
    const WindowTableEntry& entry = windows_.Entry(WindowId);
    if (entry.WindowHandleAssigned || entry.WindowCaptionLength != 0 || entry.WindowClassNameLength == 0 ||
        LiveWindowOf(WindowId) != 0)
        return false;
    // The click goes on where it was recorded when none comes.
    desktop_.PauseUntil(kCaptionlessWindowWaitMs,
                        [&] { return LiveWindowOf(WindowId) != 0 || session_.StopRequested(); });
    return true;
}

WindowHandle WindowMatching::FrontWindowOfClass(const std::string& className) {
    WindowHandle front = 0;
    desktop_.EnumerateWindows([&](WindowHandle h) {
        if (desktop_.IsVisible(h) && !desktop_.IsMinimized(h) &&
            desktop_.ClassName(h, kClassNameBuffer) == className)
            front = h;
        return front == 0;
    });
    return front;
}

bool WindowMatching::CheckClickTarget(std::int32_t WindowId, Point pt) {
    const WindowHandle live = LiveWindowOf(WindowId);
    if (live == 0) return true;
    // Where no window lies at all (off every screen), no other window takes the click.
    const WindowHandle there = desktop_.RootAncestor(desktop_.WindowAtPoint(pt));
    if (there == 0 || IsSameOrOwnedBy(there, live)) return true;

    const WindowTableEntry& entry = windows_.Entry(WindowId);
    const std::string recorded = entry.WindowCaptionLength != 0
                                     ? "'" + RecordedCaption(WindowId) + "'"
                                     : "of class '" + desktop_.AnsiToUtf8(entry.WindowClassName) + "'";
    session_.AbortPlayback(PlayOutcome::WindowNotFound,
                           "The recorded click for the window " + recorded + " at " + std::to_string(pt.x) +
                               ", " + std::to_string(pt.y) + " would land in the window " +
                               LiveWindowName(desktop_, there) + " instead. The playback of '" +
                               session_.Path() + "' has been stopped, so that no input goes astray.");
    return false;
}

bool WindowMatching::IsSameOrOwnedBy(WindowHandle window, WindowHandle owner) {
    // Owner links can form a cycle; the walk ends at the first window seen twice.
    std::vector<WindowHandle> seen;
    while (window != 0 && !Contains(seen, window)) {
        if (window == owner) return true;
        seen.push_back(window);
        window = desktop_.ParentOrOwner(window);
    }
    return false;
}

bool WindowMatching::SearchByCaption() {
    desktop_.EnumerateWindows([this](WindowHandle h) {
        bool same = false;
        if (!searchUnicodeCaption_.empty()) {
            same = desktop_.UnicodeCaption(h) == searchUnicodeCaption_;
        } else {
            const std::int32_t length = desktop_.CaptionLength(h);
            same = (length > 0 ? desktop_.Caption(h, length + 1) : std::string()) == SearchCaption;
        }
        desktop_.PumpMessages();
        desktop_.PumpMessages();
        if (session_.StopRequested()) return false;
        if (same && !IsHandleAssigned(h)) {
            FoundWindowHandle = h;
            return false;
        }
        return true;
    });
    return FoundWindowHandle != 0;
}

void WindowMatching::FindWindowOfNewProcess(std::int32_t WindowId) {
    const WindowTableEntry& entry = windows_.Entry(WindowId);
    ListNewProcesses(SnapshotProcesses());
    FoundWindowHandle = 0;
    if (NewProcessIds.empty() || entry.WindowClassNameLength == 0) return;

    SearchClassName = entry.WindowClassName;
    desktop_.EnumerateWindows([this](WindowHandle h) {
        const std::string className = desktop_.ClassName(h, kClassNameBuffer);
        desktop_.PumpMessages();
        desktop_.PumpMessages();
        if (session_.StopRequested()) return false;
        if (className == SearchClassName && IsWindowOfNewProcess(h) && !IsHandleAssigned(h)) {
            FoundWindowHandle = h;
            return false;
        }
        return true;
    });
}

bool WindowMatching::IsWindowOfNewProcess(WindowHandle h) const {
    return Contains(NewProcessIds, desktop_.WindowProcess(h));
}

void WindowMatching::ListNewProcesses(const std::vector<ProcessId>& current) {
    NewProcessIds.clear();
    // New processes are looked for only while more run than at the start.
    if (current.size() <= ProcessesAtStart.size()) return;
    for (const ProcessId id : current) {
        if (!Contains(ProcessesAtStart, id)) NewProcessIds.push_back(id);
    }
}

std::vector<ProcessId> WindowMatching::SnapshotProcesses() {
    if (desktop_.Version().platformId != kPlatformWin32Nt) return {};
    // EnumProcesses cannot say how many there are; a full buffer may have been cut.
    std::size_t capacity = kFirstProcessCapacity;
    while (true) {
        desktop_.PumpMessages();
        std::vector<ProcessId> ids = desktop_.EnumerateProcesses(capacity);
        if (ids.size() < capacity) return ids;
        capacity *= 2;
    }
}

void WindowMatching::ActivateRecordedWindow(WindowHandle h, std::int32_t WindowId) {
    WindowTableEntry& entry = windows_.Entry(WindowId);
    // A window just found or just started gets its first input once its
    // program answers and waits for input; the recorded pauses count from then.
    if (!entry.WindowPlaced && h != 0 && !ownWindows_.IsMainWindow(h)) {
        desktop_.WaitUntilReady(h, kReadyLimitMs);
        session_.Pacing().Restart();
    }
    // A minimized window can stay the foreground window (Wine does that); it
    // still has to be restored, or the input would go to an icon.
    if (h != 0 && (h != ForegroundForActivation() || desktop_.IsMinimized(h))) {
        if (desktop_.IsMinimized(h)) desktop_.SendSystemCommand(h, sc::Restore);
        desktop_.BringToForeground(h);
        desktop_.Pause(kActivationPauseMs);
        session_.Pacing().Restart();
    }
    if (!entry.WindowPlaced) {
        // The program's own main windows may be matched, but are never moved.
        if (!ownWindows_.IsMainWindow(h)) PlaceWindow(h, WindowId);
        entry.WindowPlaced = true;
    }
}

WindowHandle WindowMatching::ForegroundForActivation() {
    WindowHandle window = desktop_.ForegroundWindow();
    if (!rules_.activeWhenOwnedWindowInFront) return window;
    // A dialog of the target in front counts as the target being active. Owner
    // links can form a cycle; the walk ends at the first window seen twice.
    std::vector<WindowHandle> seen;
    while (window != 0) {
        seen.push_back(window);
        const WindowHandle parent = desktop_.ParentOrOwner(window);
        if (parent == 0 || Contains(seen, parent)) break;
        window = parent;
    }
    return window;
}

void WindowMatching::PlaceWindow(WindowHandle h, std::int32_t WindowId) {
    WindowTableEntry& entry = windows_.Entry(WindowId);
    if (desktop_.IsMaximized(h)) desktop_.SendSystemCommand(h, sc::Restore);
    const std::optional<ScreenRecord>& screens = session_.RecordedScreens();
    const Rect target = PlaceOnMatchedScreens(entry.RecordedRect(), screens ? screens->monitors : std::vector<Monitor>{},
                                              desktop_.Monitors(), desktop_.SystemMetric(sm::CyCaption));
    desktop_.MoveWindowTo(h, target.left, target.top, target.Width(), target.Height(), true);
    desktop_.PumpMessages();
    const Rect placed = desktop_.WindowRect(h);
    desktop_.Pause(kPlacementPauseMs);
    // A window that moved itself meanwhile (a splash screen that made way for
    // the main window) is placed once more.
    if (desktop_.IsWindowAlive(h) && desktop_.WindowRect(h) != placed) {
        desktop_.MoveWindowTo(h, target.left, target.top, target.Width(), target.Height(), true);
        desktop_.PumpMessages();
        desktop_.Pause(kPlacementPauseMs);
    }
    session_.Pacing().Restart();
    entry.PlacedRect = target;
    // The window's frame as it is today, around the place it was given.
    const Rect frame = desktop_.WindowRect(h), client = desktop_.ClientArea(h);
    entry.PlacedClientArea = {target.left + (client.left - frame.left), target.top + (client.top - frame.top),
                              target.right - (frame.right - client.right),
                              target.bottom - (frame.bottom - client.bottom)};
}

}  // namespace dexlane
