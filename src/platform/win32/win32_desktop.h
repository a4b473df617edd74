// The real desktop: every Desktop service mapped onto the Win32 ANSI API.
//
// Hooks: the low-level hooks live on a HookThread (see hook_thread.h), which
// stamps each input with the tick count and the window it concerns at that
// moment and pushes it onto one FIFO. A wake-up message to a hidden window of
// the user-interface thread (at most one waits at a time) hands the oldest
// queued event to the core's procedure, after posting the next wake-up while
// more are queued. So events arrive one by one, in input order, wherever this
// thread dispatches messages (main loop, modal forms, message boxes,
// PumpMessages), also nested (up to 16 deep) when a procedure pumps messages
// itself. Removing a hook drops its undelivered events. Pause() blocks this
// thread only; the hook thread keeps answering the system meanwhile, and a
// typed ESC it sees ends the pause.
//
// Must be created and used on the user-interface thread, which it initialises
// for apartment-threaded COM (shortcuts, the shell's window collection).
#pragma once

#include <windows.h>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "platform/desktop.h"
#include "platform/win32/hook_events.h"
#include "platform/win32/hook_thread.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/message_window.h"
#include "platform/win32/owned_handles.h"
#include "platform/win32/precise_pause.h"
#include "platform/win32/start_up_turns.h"
#include "platform/win32/tray_icon.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/window_creation_hooks.h"

namespace dexlane::win32 {

class Win32Desktop : public Desktop {
public:
    explicit Win32Desktop(MessageLoop& loop);
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;
    ~Win32Desktop() override;

    // Windows
    void EnumerateWindows(const WindowVisitor& visit) override;
    WindowHandle WindowAtPoint(Point pt) override;
    WindowHandle RootAncestor(WindowHandle window) override;
    WindowHandle ParentOrOwner(WindowHandle window) override;
    WindowHandle ForegroundWindow() override;
    std::int32_t CaptionLength(WindowHandle window) override;
    std::string Caption(WindowHandle window, std::int32_t bufferChars) override;
    std::string ClassName(WindowHandle window, std::int32_t bufferChars) override;
    std::string UnicodeCaption(WindowHandle window) override;
    Rect WindowRect(WindowHandle window) override;
    Rect ClientArea(WindowHandle window) override;
    ProcessId WindowProcess(WindowHandle window) override;
    bool IsMinimized(WindowHandle window) override;
    bool IsMaximized(WindowHandle window) override;
    bool IsWindowAlive(WindowHandle window) override;
    bool IsVisible(WindowHandle window) override;
    bool BringToForeground(WindowHandle window) override;
    bool MoveWindowTo(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height, bool repaint) override;
    bool WaitUntilReady(WindowHandle window, std::uint32_t limitMs) override;
    void SendSystemCommand(WindowHandle window, std::uint32_t command) override;
    bool PostSystemCommand(WindowHandle window, std::uint32_t command) override;

    // Hooks
    HookHandle InstallMouseHook(MouseHookProc procedure) override;
    HookHandle InstallKeyboardHook(KeyboardHookProc procedure) override;
    bool RemoveHook(HookHandle hook) override;
    std::size_t DeliverQueuedHookEvents() override;
    HookHandle InstallWindowCreationHook(WindowCreationProc procedure) override;
    // The durations of the hook thread's last calls (HookThread::CallMicroseconds).
    std::vector<double> HookCallMicroseconds() { return hooks_.CallMicroseconds(); }

    // Input and key states
    std::uint32_t ScanCodeOf(std::uint32_t virtualKey) override;
    bool SendKeyboardInput(std::uint16_t virtualKey, std::uint16_t scanCode, std::uint32_t flags) override;
    void LegacyKeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) override;
    bool LegacyMouseEvent(std::uint32_t flags, std::int32_t x, std::int32_t y) override;
    bool MouseDataEvent(std::uint32_t flags, std::uint32_t data) override;
    InputDesktop CurrentInputDesktop() override;
    bool SetCursorPosition(Point pt) override;
    Point CursorPosition() override;
    std::int16_t KeyState(std::int32_t virtualKey) override;
    std::int16_t AsyncKeyState(std::int32_t virtualKey) override;

    // Metrics
    std::int32_t SystemMetric(std::int32_t index) override;
    Rect WorkArea() override;
    std::vector<Monitor> Monitors() override;
    std::int32_t TwipsPerPixelX() override;
    std::int32_t TwipsPerPixelY() override;

    // Processes and system
    std::vector<ProcessId> EnumerateProcesses(std::size_t capacity) override;
    std::string ProcessProgramFile(ProcessId process) override;
    bool EndProcess(ProcessId process) override;
    StartUpTurn LockStartUp(std::uint32_t waitMs) override;
    void UnlockStartUp() override;
    bool AskToEnd(ProcessId process, std::uint32_t waitMs) override;
    void OnEndRequest(std::function<void()> handler) override { endRequestHandler_ = std::move(handler); }
    void OnSessionEndQuery(std::function<void()> handler) override {
        sessionEndQueryHandler_ = std::move(handler);
    }
    void NameSessionEndDelay(const std::string& reason) override;
    void RemoveSessionEndDelay() override;
    ProcessId CurrentProcess() override;
    OsVersion Version() override;
    Tick TickCount() override;
    std::int64_t Microseconds() override;
    void WriteDebugText(const std::string& text) override;
    std::optional<Tick> LastInputTime() override;
    void Pause(std::uint32_t milliseconds) override;
    void PauseMicroseconds(std::int64_t microseconds) override;
    bool PauseUntil(std::uint32_t milliseconds, const std::function<bool()>& done) override;
    void EndPauses() override;
    void AllowPauses() override;
    void HoldFineTimer() override;
    void ReleaseFineTimer() override;
    void PumpMessages() override;
    std::optional<std::string> EnvironmentVariable(const std::string& name) override;
    std::string ExpandEnvironment(const std::string& text) override;
    std::string LocalDateTimeText() override;
    std::string LocalTimeForFileName() override;
    std::string ProgramFolder() override;
    std::vector<std::string> CommandLineArguments() override;
    std::string CommandLineText() override;
    std::string AnsiToUtf8(std::string_view ansi) override;
    std::string Utf8ToAnsi(std::string_view utf8) override;

    // Shell
    bool ShellOpen(const std::string& target) override;
    SystemError LastShellOpenError() override;
    std::string DescribeSystemError(std::uint32_t code) override;
    std::string DesktopFolder() override;
    bool CreateShortcut(const std::string& linkPath, const ShellLink& shellLink) override;
    void NotifyShellItemCreated(const std::string& path) override;
    FileStatus MoveToRecycleBin(const std::string& path) override;
    void NotifyAssociationsChanged() override;
    std::unique_ptr<ShellWindowList> OpenShellWindows() override;
    bool AddTrayIcon(const std::string& tip, std::function<void(TrayEvent)> handler) override;
    void SetTrayTip(const std::string& tip) override;
    void ShowTrayBalloon(const std::string& title, const std::string& text) override;
    void RemoveTrayIcon() override;
    bool RemoveTrayIconOfProcess(ProcessId process) override;

    // Files and settings
    FileSystem& Files() override { return files_; }
    std::string ReadProfileValue(const std::string& file, const std::string& section, const std::string& key,
                                 const std::string& fallback) override;
    bool WriteProfileValue(const std::string& file, const std::string& section, const std::string& key,
                           const std::string& value) override;

private:
    using HookProcedure = std::variant<MouseHookProc, KeyboardHookProc>;

    HookHandle Install(HookKind kind, HookProcedure procedure);
    void Enqueue(QueuedHookEvent event);          // on the hook thread
    void RequestWakeUp();                         // on either thread
    void DeliverHookEvent();                      // on this thread, for one wake-up
    bool Deliver(const QueuedHookEvent& queued);  // false when its hook is gone

    // Another copy of the program asks this one to end (to its tray window).
    static UINT EndRequestMessage();
    // A typed ESC, or EndPauses, ends pauses.
    bool PauseInterrupted();
    // Brings a window of this thread (lParam) to the front once it is shown.
    static constexpr UINT kBringToFront = WM_APP + 3;

    MessageLoop& loop_;
    // When PumpMessages last found the queue empty, or a Pause ended with
    // nothing new in it (Microseconds), see PumpMessages.
    std::optional<std::int64_t> emptyQueueAt_;
    ComApartment com_{COINIT_APARTMENTTHREADED};
    DWORD lastShellOpenError_ = ERROR_SUCCESS;
    Win32FileSystem files_;
    MessageWindow window_;
    MessageWindow trayWindow_{TrayIcon::kWindowClass, MessageWindow::Kind::HiddenTopLevel};
    TrayIcon tray_;
    HookEventQueue queue_;
    std::optional<StartUpTurns> startUpTurns_;  // from the first LockStartUp on
    std::function<void()> endRequestHandler_;
    std::function<void()> sessionEndQueryHandler_;
    // Set by the hook thread when a typed (not injected) ESC reaches a
    // keyboard hook, which ends a Pause at once; cleared when a keyboard hook
    // is installed and when the last one is removed.
    KernelHandle escapeTyped_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    KernelHandle pausesEnded_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};  // from EndPauses to AllowPauses
    PrecisePause pause_;
    std::atomic<bool> wakeUpPosted_{false};
    static constexpr int kMaxNestedDeliveries = 16;
    int nestedDeliveries_ = 0;  // procedures running, one inside the other's PumpMessages
    // Shared so that a procedure removing its own hook stays alive while it runs.
    std::map<HookHandle, std::shared_ptr<const HookProcedure>> procedures_;
    WindowCreationHooks creationHooks_;
    HookThread hooks_;  // last: stopped first, before the queue and window it feeds
};

}  // namespace dexlane::win32
