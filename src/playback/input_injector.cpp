#include "playback/input_injector.h"

#include <memory>

#include "playback/window_names.h"
#include "workspace/workspace_records.h"

namespace dexlane {

namespace {

constexpr std::int32_t kClassNameBuffer = 100;
// Virtual-key codes run from 1 to 254; anything else in a file is not a key.
constexpr std::int32_t kFirstVirtualKey = 1, kLastVirtualKey = 0xFE;

// The keys that share their scan code with a key of the numeric keypad, or with
// the left Ctrl and Alt, and are told apart from them only by the extended flag
// (scan code set 1). A recording keeps the virtual key alone, which names the
// extended key: that is the one to send.
struct ExtendedKey {
    std::uint16_t virtualKey;
    std::uint16_t scanCode;
};
constexpr ExtendedKey kExtendedKeys[] = {
    {0x21, 0x49},  // Page Up
    {0x22, 0x51},  // Page Down
    {0x23, 0x4F},  // End
    {0x24, 0x47},  // Home
    {0x25, 0x4B},  // Left
    {0x26, 0x48},  // Up
    {0x27, 0x4D},  // Right
    {0x28, 0x50},  // Down
    {0x2D, 0x52},  // Insert
    {0x2E, 0x53},  // Delete
    {0x5B, 0x5B},  // left Windows
    {0x5C, 0x5C},  // right Windows
    {0x5D, 0x5D},  // menu (applications)
    {0x6F, 0x35},  // keypad divide
    {0xA3, 0x1D},  // right Ctrl
    {0xA5, 0x38},  // right Alt
};

const ExtendedKey* FindExtendedKey(std::uint16_t virtualKey) {
    for (const ExtendedKey& key : kExtendedKeys)
        if (key.virtualKey == virtualKey) return &key;
    return nullptr;
}

}  // namespace

InputInjector::InputInjector(Desktop& desktop, const WindowTable& windows, PlaybackSession& session)
    : desktop_(desktop), windows_(windows), session_(session) {}

void InputInjector::InjectKey(std::int32_t KeyCode, std::int32_t KeyUp, std::int32_t KeyExtra,
                              bool inBrowser) {
    if (session_.StopRequested()) return;
    if (KeyExtra != 0 || (KeyUp != 0 && KeyUp != 1)) return;
    if (KeyCode < kFirstVirtualKey || KeyCode > kLastVirtualKey) return;

    const auto virtualKey = static_cast<std::uint16_t>(KeyCode);
    const bool released = KeyUp == 1;
    std::uint32_t flags = released ? keyeventf::KeyUp : 0;
    std::uint16_t scanCode = 0;
    if (const ExtendedKey* extended = FindExtendedKey(virtualKey)) {
        flags |= keyeventf::ExtendedKey;
        scanCode = extended->scanCode;
    } else {
        scanCode = static_cast<std::uint16_t>(desktop_.ScanCodeOf(virtualKey));
    }
    if (!desktop_.SendKeyboardInput(virtualKey, scanCode, flags)) {
        StopForBlockedInput(desktop_.ForegroundWindow());
        return;
    }
    lastInputTarget_ = desktop_.ForegroundWindow();
    session_.Held().KeySent(virtualKey, scanCode, flags);
    if (inBrowser && KeyCode == static_cast<std::int32_t>(vk::Return)) PauseForBrowser();
}

void InputInjector::InjectMouse(std::int32_t X, std::int32_t Y, std::int32_t LeftButton,
                                std::int32_t MiddleButton, std::int32_t RightButton, bool inBrowser) {
    desktop_.PumpMessages();
    PlacePointer(X, Y);
    if (session_.StopRequested()) return;

    const std::uint32_t action = ButtonAction(LeftButton, MiddleButton, RightButton);
    if (action == 0) return;
    if (!desktop_.LegacyMouseEvent(action, X, Y)) {
        StopForBlockedInput(desktop_.WindowAtPoint({X, Y}));
        return;
    }
    lastInputTarget_ = desktop_.RootAncestor(desktop_.WindowAtPoint({X, Y}));
    session_.Held().MouseSent(action);
    if (inBrowser && LeftButton == kButtonReleased) PauseForBrowser();
}

void InputInjector::InjectPointer(std::int32_t X, std::int32_t Y, PointerAction action, std::int32_t Amount) {
    desktop_.PumpMessages();
    PlacePointer(X, Y);
    if (session_.StopRequested()) return;
    std::uint32_t flags = 0;
    switch (action) {
        case PointerAction::Wheel:
            flags = mouseeventf::Wheel;
            break;
        case PointerAction::HorizontalWheel:
            flags = mouseeventf::HorizontalWheel;
            break;
        case PointerAction::XButtonPressed:
            flags = mouseeventf::XDown;
            break;
        case PointerAction::XButtonReleased:
            flags = mouseeventf::XUp;
            break;
    }
    const bool xButton = flags == mouseeventf::XDown || flags == mouseeventf::XUp;
    if (xButton && Amount != 1 && Amount != 2) return;  // no such button
    if (!desktop_.MouseDataEvent(flags, static_cast<std::uint32_t>(Amount))) {
        StopForBlockedInput(desktop_.WindowAtPoint({X, Y}));
        return;
    }
    lastInputTarget_ = desktop_.RootAncestor(desktop_.WindowAtPoint({X, Y}));
    if (xButton) session_.Held().XButtonSent(flags, static_cast<std::uint32_t>(Amount));
}

void InputInjector::PlacePointer(std::int32_t X, std::int32_t Y) {
    // Placing the pointer where it already is still reaches the program as a
    // move: between the two clicks of a double click, or while a button is
    // down, that would stretch a selection to a drag.
    const Point at{X, Y};
    const bool mayBeThere = !lastPlaced_ || *lastPlaced_ == at;
    if (!mayBeThere || desktop_.CursorPosition() != at) desktop_.SetCursorPosition(at);
    lastPlaced_ = at;
}

std::uint32_t InputInjector::ButtonAction(std::int32_t LeftButton, std::int32_t MiddleButton,
                                          std::int32_t RightButton) const {
    const bool swapped = MouseButtonsSwapped != 0;
    // The recorded left button is the physical button the user pressed as "left".
    const std::uint32_t leftDown = swapped ? mouseeventf::RightDown : mouseeventf::LeftDown;
    const std::uint32_t leftUp = swapped ? mouseeventf::RightUp : mouseeventf::LeftUp;
    const std::uint32_t rightDown = swapped ? mouseeventf::LeftDown : mouseeventf::RightDown;
    const std::uint32_t rightUp = swapped ? mouseeventf::LeftUp : mouseeventf::RightUp;

    if (LeftButton == kButtonPressed) return leftDown;
    if (LeftButton == kButtonReleased) return leftUp;
    if (RightButton == kButtonPressed) return rightDown;
    if (RightButton == kButtonReleased) return rightUp;
    if (MiddleButton == kButtonPressed) return mouseeventf::MiddleDown;
    if (MiddleButton == kButtonReleased) return mouseeventf::MiddleUp;
    return 0;
}

void InputInjector::WaitForBrowserPage(WindowHandle h, std::int32_t WindowId) {
    if (!windows_.IsLoaded(WindowId) || !windows_.Entry(WindowId).IsBrowser()) return;
    const std::unique_ptr<ShellWindowList> shellWindows = desktop_.OpenShellWindows();
    if (shellWindows == nullptr) return;
    for (std::size_t item = 0; item < shellWindows->Count(); ++item) {
        if (shellWindows->ItemWindow(item) != h) continue;
        if (!WaitWhileBusy(*shellWindows, item)) return;
    }
}

void InputInjector::PauseForBrowser() {
    desktop_.Pause(kBrowserInputPauseMs);
    session_.Pacing().Restart();
}

bool InputInjector::WaitWhileBusy(ShellWindowList& shellWindows, std::size_t item) {
    const Tick start = desktop_.TickCount();
    bool waited = false, goOn = true;
    while (goOn && shellWindows.ItemBusy(item) && !session_.StopRequested()) {
        waited = true;
        desktop_.PumpMessages();
        if (!IsBrowserForeground()) {
            goOn = false;
        } else if (TicksBetween(start, desktop_.TickCount()) > kBrowserPageTimeoutMs) {
            // Unsigned tick arithmetic keeps the elapsed time right across the counter's wrap.
            session_.AbortPlayback(
                PlayOutcome::WindowNotFound,
                "Internet Explorer is taking too long to load the web page. Timed out. Check internet "
                "connectivity and speed. Then 'Open' the workspace  again.");
            goOn = false;
        }
    }
    // The next recorded pause counts from the end of the wait.
    if (waited) session_.Pacing().Restart();
    return goOn;
}

void InputInjector::StopForBlockedInput(WindowHandle window) {
    if (!session_.Held().Empty() && desktop_.IsWindowAlive(lastInputTarget_))
        desktop_.BringToForeground(lastInputTarget_);
    const std::string stopped = " The playback of '" + session_.Path() + "' has been stopped.";
    // SendInput fails alike for a window with higher rights and for a desktop
    // of the system's in front of every window; each wants its own remedy.
    switch (desktop_.CurrentInputDesktop()) {
        case Desktop::InputDesktop::Locked:
            return session_.AbortPlayback(
                PlayOutcome::InputBlocked,
                "Windows did not let Dexlane send the recorded input: the computer is locked (or shows its "
                "Ctrl+Alt+Del screen), and Windows takes no input from programs while it is." +
                    stopped + " Play it again once the computer is unlocked; a scheduled playback needs it unlocked.");
        case Desktop::InputDesktop::Secure:
            return session_.AbortPlayback(
                PlayOutcome::InputBlocked,
                "Windows did not let Dexlane send the recorded input: Windows shows a User Account Control "
                "prompt on its secure screen, which takes no input from programs." +
                    stopped + " Answer the prompt, then play the file again.");
        case Desktop::InputDesktop::Own:
            break;
    }
    const std::string name = LiveWindowName(desktop_, desktop_.RootAncestor(window));
    session_.AbortPlayback(PlayOutcome::InputBlocked,
                           "Windows did not let Dexlane send the recorded input to the window " + name +
                               ": that window runs with higher rights than Dexlane." + stopped +
                               " To play into that window, start Dexlane as administrator.");
}

bool InputInjector::IsBrowserForeground() {
    return desktop_.ClassName(desktop_.ForegroundWindow(), kClassNameBuffer) == "IEFrame";
}

}  // namespace dexlane
