// The record of everything the program (or the scripted user) did to the
// simulated desktop, each entry stamped with the virtual tick. Tests assert on
// it: "Pause(7000) then the second EnumWindows", "no SetForegroundWindow when
// the window is already in front".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace dexlane::sim {

enum class EntryKind {
    // Calls of the program
    SetForegroundWindow,  // window
    MoveWindow,           // window; numbers x, y, width, height
    SendMessage,          // window; numbers message, command (WM_SYSCOMMAND)
    PostMessage,          // window; numbers message, command
    SendInput,            // numbers vk, scan, flags
    KeybdEvent,           // numbers vk, scan, flags
    MouseEvent,           // numbers flags, x, y
    SetCursorPos,         // numbers x, y
    Pause,                // numbers milliseconds
    WaitUntilReady,       // window; numbers limit, milliseconds waited, 1 when ready
    FineTimer,            // numbers 1 when raised, 0 when released
    InstallHook,          // numbers hook handle; text "WH_MOUSE_LL" / "WH_KEYBOARD_LL" / "WH_CALLWNDPROC"
    RemoveHook,           // numbers hook handle, 1 when it was installed
    EnumWindows,
    EnumProcesses,   // numbers capacity, count returned
    EndProcess,      // numbers pid, 1 on success
    AskToEnd,        // numbers pid, the wait in ms, 1 when the process ended
    SessionEndDelayNamed,    // text reason
    SessionEndDelayRemoved,
    LockStartUp,     // at the wait's end; numbers the longest wait in ms, the StartUpTurn
    UnlockStartUp,
    ShellOpen,       // text target
    CreateShortcut,  // text "link path -> target path arguments"
    ShellNotify,     // text path
    AddTrayIcon,     // text tip
    RemoveTrayIcon,  // numbers: the process whose icon, for another process's icon
    WriteProfile,    // text "file|section|key=value"
    MessageBox,      // numbers flags; text "title: text"
    ShowForm,        // window; text form name
    HideForm,        // window; text form name
    CloseForm,       // window; text form name
    Focus,           // text "Form.control"
    PopupMenu,       // window of the owner form; text "Form.menu"
    // Changes made by the test's scripted desktop and user
    WindowCreated,    // window; text class
    WindowDestroyed,  // window
    CaptionChanged,   // window; text caption
    ProcessStarted,   // numbers pid; text program file
    ShowDesktop,      // the shell minimized the windows (Windows key + M)
    UserInput,        // numbers message or vk, x, y / up; text what
    UserAction,       // text "Click PasswordWindow.okButton", "Type PasswordWindow.passwordBox" ...
};

std::string_view KindName(EntryKind kind);

struct TimelineEntry {
    Tick time = 0;
    EntryKind kind = EntryKind::Pause;
    WindowHandle window = 0;
    std::vector<std::int64_t> numbers;
    std::string text;
    std::string line;  // "t=7000 SetForegroundWindow 0x10"
};

class Timeline {
public:
    // Appends an entry, unless switched off; the readable line is built here.
    void Record(Tick time, EntryKind kind, WindowHandle window = 0, std::vector<std::int64_t> numbers = {},
                std::string text = {});

    const std::vector<TimelineEntry>& Entries() const { return entries_; }
    std::size_t Mark() const { return entries_.size(); }  // position for "since" queries

    std::vector<TimelineEntry> Since(std::size_t mark) const;
    std::vector<TimelineEntry> OfKind(EntryKind kind, std::size_t since = 0) const;
    std::size_t Count(EntryKind kind, std::size_t since = 0) const;
    // The most recent entry of that kind, nullptr when there is none.
    const TimelineEntry* Last(EntryKind kind) const;
    std::vector<std::string> Lines(std::size_t since = 0) const;
    // The lines joined by newlines, for failure messages.
    std::string Text(std::size_t since = 0) const;
    void Clear() { entries_.clear(); }
    // Benchmarks switch recording off so that long runs measure the program,
    // not the history.
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    std::vector<TimelineEntry> entries_;
    bool enabled_ = true;
};

}  // namespace dexlane::sim
