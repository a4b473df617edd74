// A simulated Windows desktop with a virtual clock, for running the real core
// in unit tests.
//
//   sim::SimDesktop desktop;                       // its files in memory
//   auto notepad = desktop.StartApplication("C:\\WINDOWS\\notepad.exe",
//                                           {.caption = "Untitled - Notepad", .className = "Notepad"});
//   desktop.After(500, [&] { desktop.UserTypeKey('A'); });
//   desktop.ChangeAfter(3000, [&] { desktop.CreateTopLevelWindow({.caption = "Late"}); });
//   ... run the program ...
//   EXPECT_EQ(desktop.Log().Count(sim::EntryKind::SetForegroundWindow), 1u);
//
// Time: the tick only moves when the program calls Pause (which delivers
// nothing) or when the test calls AdvanceTo/AdvanceBy (an idle message loop).
//
// Two kinds of script:
// - At/After: actions of the program's message loop (the user clicking a
//   Dexlane window, typing so that the hooks run at once, a tray click). They
//   run only while the program processes messages: inside PumpMessages,
//   AdvanceTo/AdvanceBy or a user action of the test, never inside a Pause.
// - ChangeAt/ChangeAfter: what other programs and the hardware do (a window
//   appears or changes its caption, a key goes down). They happen at their
//   time, even while the program is inside a Pause. Input made by a change
//   updates the key states at once and reaches the hooks at the next pump.
//   HoldKey is two such changes.
//
// Message model: hook procedures, due actions and posted commands run only
// while the program's thread processes messages. Input the program injects
// (SendKeyboardInput, LegacyKeyEvent, LegacyMouseEvent, SetCursorPosition)
// changes the key states and cursor at once and reaches the hooks, flagged as
// injected, at the next PumpMessages. A user action of the test
// (UserKeyDown, UserMouseButton, ...) stands for input the idle program
// receives at once: it changes the states and then processes every pending
// message, its own hook calls included. A hook procedure that pumps receives
// the next events nested, as on Windows.
// The shell's show-desktop chord (Windows key held, M pressed) minimizes the
// ordinary top-level windows when the message loop next runs.
// Reading Busy of a busy shell-window item is a cross-process call that takes
// virtual time (BusyQueryMilliseconds), so a loop that polls it moves the clock.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_files.h"
#include "platform/sim/sim_input.h"
#include "platform/sim/sim_sandbox.h"
#include "platform/sim/sim_windows.h"
#include "platform/sim/timeline.h"
#include "platform/windows1252.h"

namespace dexlane::sim {

// The shell's windows, as CreateShellSurfaces makes them.
struct ShellSurfaces {
    WindowHandle desktop = 0;           // "Progman", the whole screen, bottom of the Z order
    WindowHandle desktopIcons = 0;      // "SysListView32" in "SHELLDLL_DefView": what a desktop click hits
    WindowHandle taskbar = 0;           // "Shell_TrayWnd" along the bottom edge, topmost
    WindowHandle startButton = 0;       // "Button" captioned "start", left in the taskbar
    WindowHandle taskStrip = 0;         // "MSTaskSwWClass" inside the taskbar
    WindowHandle taskButtons = 0;       // "ToolbarWindow32" (or "SysTabControl32") inside the strip
    WindowHandle notificationArea = 0;  // "TrayNotifyWnd", right in the taskbar
    WindowHandle startMenu = 0;         // "BaseBar", hidden until the test shows it
};

struct Application {
    ProcessId process = 0;
    WindowHandle window = 0;
};

struct ShellItem {
    WindowHandle window = 0;
    bool busy = false;
    std::optional<Tick> busyUntil{};  // busy while the tick is before this
};

struct ShortcutFile : ShellLink {
    std::string linkPath;
};

struct DateTime {
    int year = 2026, month = 12, day = 20, hour = 1, minute = 19, second = 47;
};

class SimDesktop : public Desktop {
public:
    static constexpr Tick kDefaultStartTick = 1000;
    static constexpr std::int32_t kScreenWidth = 1024;
    static constexpr std::int32_t kScreenHeight = 768;
    static constexpr std::int32_t kCaptionHeight = 19;  // SM_CYCAPTION at 96 DPI
    static constexpr std::int32_t kFrameThickness = 4;  // SM_CXSIZEFRAME at 96 DPI

    SimDesktop();                                               // with its files in memory
    explicit SimDesktop(const std::filesystem::path& sandbox);  // with its files in a host folder (a Sandbox)
    ~SimDesktop() override;

    // ===== Desktop =====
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
    // The window rectangle within its frame, as thick as SM_CXSIZEFRAME on each
    // side, and its caption bar of SM_CYCAPTION.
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

    HookHandle InstallMouseHook(MouseHookProc procedure) override;
    HookHandle InstallKeyboardHook(KeyboardHookProc procedure) override;
    bool RemoveHook(HookHandle hook) override;
    std::size_t DeliverQueuedHookEvents() override;
    HookHandle InstallWindowCreationHook(WindowCreationProc procedure) override;

    std::uint32_t ScanCodeOf(std::uint32_t virtualKey) override;
    bool SendKeyboardInput(std::uint16_t virtualKey, std::uint16_t scanCode, std::uint32_t flags) override;
    void LegacyKeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) override;
    bool LegacyMouseEvent(std::uint32_t flags, std::int32_t x, std::int32_t y) override;
    bool MouseDataEvent(std::uint32_t flags, std::uint32_t data) override;
    bool SetCursorPosition(Point pt) override;
    Point CursorPosition() override;

    std::int16_t KeyState(std::int32_t virtualKey) override;
    std::int16_t AsyncKeyState(std::int32_t virtualKey) override;
    // How often the program has asked for a key's state with AsyncKeyState.
    std::size_t AsyncKeyStateAsks(std::int32_t virtualKey) const;

    std::int32_t SystemMetric(std::int32_t index) override;
    Rect WorkArea() override;
    std::vector<Monitor> Monitors() override { return monitors_; }
    // Whole twips in a pixel at the system's DPI, the fraction cut off as the system cuts it.
    std::int32_t TwipsPerPixelX() override { return 1440 / SystemDpi(); }
    std::int32_t TwipsPerPixelY() override { return 1440 / SystemDpi(); }
    // The system's DPI: the primary monitor's, as Windows takes it at sign-in.
    std::int32_t SystemDpi() { return PrimaryMonitor().dpi > 0 ? PrimaryMonitor().dpi : 96; }

    std::vector<ProcessId> EnumerateProcesses(std::size_t capacity) override;
    std::string ProcessProgramFile(ProcessId process) override;
    bool EndProcess(ProcessId process) override;
    // Waits on the virtual clock (what other programs do meanwhile happens)
    // while another copy holds the start-up, as scripted below.
    StartUpTurn LockStartUp(std::uint32_t waitMs) override;
    void UnlockStartUp() override;
    bool AskToEnd(ProcessId process, std::uint32_t waitMs) override;
    void OnEndRequest(std::function<void()> handler) override { endRequestHandler_ = std::move(handler); }
    void OnSessionEndQuery(std::function<void()> handler) override {
        sessionEndQueryHandler_ = std::move(handler);
    }
    void NameSessionEndDelay(const std::string& reason) override;
    void RemoveSessionEndDelay() override;
    ProcessId CurrentProcess() override { return ownProcess_; }

    OsVersion Version() override { return version_; }
    Tick TickCount() override { return clock_.Now(); }
    std::int64_t Microseconds() override { return clock_.Elapsed() * 1000; }
    std::optional<Tick> LastInputTime() override { return lastInputTime_; }
    void Pause(std::uint32_t milliseconds) override;
    // The simulated clock counts whole milliseconds: the nearest.
    void PauseMicroseconds(std::int64_t microseconds) override;
    // Asks `done` after each change the desktop makes during the pause.
    bool PauseUntil(std::uint32_t milliseconds, const std::function<bool()>& done) override;
    void EndPauses() override { pausesEnded_ = true; }
    void AllowPauses() override { pausesEnded_ = false; }
    void WriteDebugText(const std::string& text) override { debugTexts_.push_back(text); }
    void HoldFineTimer() override { Record(EntryKind::FineTimer, 0, {1}); }
    void ReleaseFineTimer() override { Record(EntryKind::FineTimer, 0, {0}); }
    void PumpMessages() override;
    std::optional<std::string> EnvironmentVariable(const std::string& name) override;
    std::string ExpandEnvironment(const std::string& text) override;
    std::string LocalDateTimeText() override;
    std::string LocalTimeForFileName() override;
    std::string ProgramFolder() override { return programFolder_; }
    std::vector<std::string> CommandLineArguments() override { return arguments_; }
    std::string CommandLineText() override { return commandLineText_; }
    // The ANSI code page of a Western Windows, Windows-1252.
    std::string AnsiToUtf8(std::string_view ansi) override { return DecodeWindows1252(ansi); }
    std::string Utf8ToAnsi(std::string_view utf8) override { return EncodeWindows1252Lossy(utf8); }

    bool ShellOpen(const std::string& target) override;
    SystemError LastShellOpenError() override {
        return {lastShellOpenError_, DescribeSystemError(lastShellOpenError_)};
    }
    // The texts of the few errors the simulation gives.
    std::string DescribeSystemError(std::uint32_t code) override;
    std::string DesktopFolder() override { return desktopFolder_; }
    bool CreateShortcut(const std::string& linkPath, const ShellLink& link) override;
    FileStatus MoveToRecycleBin(const std::string& path) override;
    void NotifyShellItemCreated(const std::string& path) override;
    void NotifyAssociationsChanged() override;  // a ShellNotify entry with number 0x08000000
    std::unique_ptr<ShellWindowList> OpenShellWindows() override;
    bool AddTrayIcon(const std::string& tip, std::function<void(TrayEvent)> handler) override;
    void SetTrayTip(const std::string& tip) override;
    void ShowTrayBalloon(const std::string& title, const std::string& text) override;
    void RemoveTrayIcon() override;
    bool RemoveTrayIconOfProcess(ProcessId process) override;

    FileSystem& Files() override { return files_; }
    std::string ReadProfileValue(const std::string& file, const std::string& section, const std::string& key,
                                 const std::string& fallback) override;
    bool WriteProfileValue(const std::string& file, const std::string& section, const std::string& key,
                           const std::string& value) override;

    // ===== Test driver: clock and script =====
    Tick Now() const { return clock_.Now(); }
    void SetTick(Tick start);  // only before anything has happened; e.g. 0xFFFFF000 to cross the wrap
    void At(Tick when, std::function<void()> action);  // a past tick runs at the next pump
    void After(std::uint32_t milliseconds, std::function<void()> action);
    // A past tick happens at the next pump, pause or key-state query.
    void ChangeAt(Tick when, std::function<void()> change);
    void ChangeAfter(std::uint32_t milliseconds, std::function<void()> change);
    bool InChange() const { return inChange_; }  // a ChangeAt/ChangeAfter script is running
    void AdvanceTo(Tick when);                   // an idle message loop until that tick
    void AdvanceBy(std::uint32_t milliseconds);
    // Each injected input (SendInput, keybd_event, mouse_event, SetCursorPos)
    // then takes that long, as on a busy system: the clock moves on after it.
    void ChargeForInput(std::uint32_t milliseconds) { inputCost_ = milliseconds; }
    Timeline& Log() { return timeline_; }
    const std::vector<std::string>& DebugTexts() const { return debugTexts_; }
    const Timeline& Log() const { return timeline_; }
    // Off: neither the timeline nor the keys that arrived in windows are kept
    // (for benchmarks of long runs).
    void KeepHistory(bool keep);

    // ===== Test driver: windows =====
    WindowHandle CreateTopLevelWindow(const WindowSpec& details);
    WindowHandle CreateChildWindow(WindowHandle parent, const WindowSpec& details);
    void DestroyWindow(WindowHandle window);
    // The next window created gets this handle of a destroyed window, as
    // Windows may hand out a freed handle again.
    void ReuseHandleForNextWindow(WindowHandle deadWindow);
    void SetCaptionNow(WindowHandle window, const std::string& caption);
    // Moves a window as its own program does (no MoveWindow entry in the timeline).
    void PlaceWindow(WindowHandle window, Rect rect);
    // Shows or hides a window as its own program does; a window shown with
    // activate also comes to the front and takes the foreground.
    void SetVisible(WindowHandle window, bool visible, bool activate = false);
    void SetForegroundByUser(WindowHandle window);
    // Moves a top-level window into the topmost band or out of it, as
    // SetWindowPos with HWND_TOPMOST or HWND_NOTOPMOST does.
    void SetTopmost(WindowHandle window, bool topmost);
    void MinimizeByUser(WindowHandle window);
    void MaximizeByUser(WindowHandle window);
    void RestoreByUser(WindowHandle window);
    ShellSurfaces CreateShellSurfaces(bool tabControlButtons = false);
    const std::vector<WindowHandle>& ZOrder() const { return windows_.ZOrder(); }
    // Every window, top of the Z order first, children indented under their
    // parent: handle, caption, class, rectangle, process and states. For
    // failure messages.
    std::string DescribeWindows() const;
    // The keys that arrived while the window was in the foreground, and the text they typed.
    std::vector<ArrivedKey> KeysArrivedIn(WindowHandle window) const;
    std::string TextArrivedIn(WindowHandle window) const;

    // ===== Test driver: processes and system =====
    ProcessId StartProcess(const std::string& programFile);
    Application StartApplication(const std::string& programFile, WindowSpec details);
    ProcessId ShellProcess() const { return shellProcess_; }
    void ProtectProcess(ProcessId process);  // EndProcess then fails
    // The process ends by itself when AskToEnd asks it, as a running copy of
    // the program does.
    // asItEnds runs first: what the copy writes at its exit.
    void AnswerEndRequests(ProcessId process, std::function<void()> asItEnds = {}) {
        answersEndRequests_[process] = std::move(asItEnds);
    }
    // Windows ends the session, or another copy asks this program to end.
    void RequestEnd() {
        if (endRequestHandler_) endRequestHandler_();
    }
    // Windows asks whether the session may end (WM_QUERYENDSESSION), then
    // ends it (WM_ENDSESSION).
    void EndSession() {
        if (sessionEndQueryHandler_) sessionEndQueryHandler_();
        RequestEnd();
    }
    int StartUpLocks() const { return startUpLocks_; }
    // Another copy holds the start-up until that tick (it starts up, or it
    // hangs in its start-up: a tick far ahead).
    void HoldStartUpElsewhereUntil(Tick until) { startUpHeldUntil_ = until; }
    // A copy of the same program file starts at that tick, after this one.
    void StartNewerCopyAt(Tick when) { newerCopyStarts_ = when; }
    // The process runs with higher rights than the program: input the program
    // sends while its window is in front (keys) or under the cursor (mouse
    // buttons) is dropped, and SendKeyboardInput and LegacyMouseEvent say so.
    void RunWithHigherRights(ProcessId process);
    // The computer locks, or a secure desktop comes in front, or Own again:
    // while it is not Own, every synthetic key and button is dropped.
    void SetInputDesktop(InputDesktop desktop) { inputDesktop_ = desktop; }
    InputDesktop CurrentInputDesktop() override { return inputDesktop_; }
    bool ProcessAlive(ProcessId process) const;
    void SetVersion(OsVersion version) { version_ = version; }
    void SetSystemMetric(std::int32_t index, std::int32_t value) { metrics_[index] = value; }
    void SetWorkArea(Rect area) { PrimaryMonitor().workArea = area; }  // the primary monitor's
    // Monitors of any layout and DPI; one of them primary. The screen's size
    // (SM_CXSCREEN, SM_CYSCREEN) and the work area follow the primary one.
    void SetMonitors(std::vector<Monitor> monitors);
    void SetEnvironmentVariable(const std::string& name, std::optional<std::string> value);
    void SetProgramFolder(const std::string& folder);  // created when missing
    void SetCommandLineArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
    void SetCommandLineText(std::string text) { commandLineText_ = std::move(text); }
    void SetLocalDateTime(DateTime dateTime);  // runs on with the virtual clock
    SimFileSystem& SimFiles() { return files_; }

    // ===== Test driver: input =====
    void UserKeyDown(std::uint32_t vk);
    void UserKeyUp(std::uint32_t vk);
    void UserTypeKey(std::uint32_t vk);  // down then up
    // Types text on a US keyboard, with Shift around the characters that need
    // it; a character no key types throws std::logic_error.
    void UserTypeText(const std::string& text);
    void HoldKey(std::uint32_t vk, Tick from, Tick to);
    void UserMoveMouse(Point pt);
    // A button message (wm::LButtonDown, ...) at pt: the cursor jumps there
    // without a separate move event; a press activates the window under it.
    void UserMouseButton(std::uint32_t message, Point pt);
    void UserClick(Point pt);  // left press and release
    void UserWheel(std::int16_t delta, Point pt);
    // What the hooks are told of the window an input goes to, as the backend reads it
    // when the input arrives; for tests that hand events to the hooks themselves.
    SeenWindow SeeRootOf(WindowHandle window);
    void UserXButton(bool down, std::uint16_t button, Point pt);
    void SetToggled(std::uint32_t vk, bool toggled) { keys_.SetToggled(vk, toggled); }

    // ===== Test driver: hooks =====
    void FailHookInstallation(bool fail) { failHooks_ = fail; }
    // The system takes the hook away without telling the program, as Windows
    // does with a hook whose procedure was too slow: it is no longer called,
    // and removing it fails.
    void DropHookSilently(HookHandle hook) { hooks_.erase(hook); }
    std::size_t InstalledMouseHooks() const;
    std::size_t InstalledKeyboardHooks() const;

    // ===== Test driver: shell =====
    void MarkShellWindow(WindowHandle window, bool busy);
    void SetShellWindowBusyUntil(WindowHandle window, Tick until);
    // The window's program is busy (starting up, or hung) until that tick:
    // WaitUntilReady waits for it.
    void SetWindowBusyUntil(WindowHandle window, Tick until) { windowBusyUntil_[window] = until; }
    void SetShellWindowsAvailable(bool available) { shellWindowsAvailable_ = available; }
    void SetBusyQueryMilliseconds(std::uint32_t milliseconds) { busyQueryMs_ = milliseconds; }
    // Called for each ShellOpen; its answer is ShellOpen's result. Default: success.
    void OnShellOpen(std::function<bool(const std::string&)> handler) { onShellOpen_ = std::move(handler); }
    // The error a failing ShellOpen reports. Default: no program for the file's type.
    void SetShellOpenError(std::uint32_t code) { shellOpenFailure_ = code; }
    static constexpr std::uint32_t kErrorNoAssociation = 1155;
    const std::vector<std::string>& OpenedTargets() const { return openedTargets_; }
    // The files moved to the Recycle Bin, in order: their paths and what they held.
    struct RecycledFile {
        std::string path;
        std::string bytes;
    };
    const std::vector<RecycledFile>& RecycleBin() const { return recycleBin_; }
    const std::vector<ShortcutFile>& Shortcuts() const { return desktopShortcut_; }
    const std::vector<std::string>& ShellNotifications() const { return notifications_; }
    bool TrayIconShown() const { return trayHandler_ != nullptr; }
    const std::string& TrayTip() const { return trayTip_; }
    // The balloons the icon showed, as "title: text".
    const std::vector<std::string>& TrayBalloons() const { return trayBalloons_; }
    void FailTrayIcon(bool fail) { failTray_ = fail; }
    void ClickTrayIcon(TrayEvent event);  // as the user; processes messages like any user action
    // Explorer restarts: every tray icon is gone, and the program that added
    // one hears TrayEvent::ShellRestarted.
    void RestartShell();
    // Another process with an icon in the tray (another copy of the program).
    void AddTrayIconOfProcess(ProcessId process) { otherTrayIcons_.insert(process); }
    bool TrayIconOfProcessShown(ProcessId process) const { return otherTrayIcons_.contains(process); }

private:
    struct Hook {
        bool mouse = false;
        Desktop::MouseHookProc mouseProc;
        Desktop::KeyboardHookProc keyboardProc;
    };
    struct Process {
        std::string programFile;
        bool alive = true;
        bool protectedFromEnd = false;
        bool higherRights = false;
    };
    struct TimedChange {
        std::int64_t due = 0;
        std::uint64_t order = 0;
        std::function<void()> apply;
    };
    class ShellList;

    void Initialise();
    void Record(EntryKind kind, WindowHandle window = 0, std::vector<std::int64_t> numbers = {},
                std::string text = {});
    void AdvanceClockBy(std::int64_t milliseconds);  // applies due HoldKey input on the way
    void ChargeInput() { AdvanceClockBy(inputCost_); }
    // Applies the changes due up to upTo in their order; stops after the one
    // that makes stop() true.
    void ApplyDueChanges(std::int64_t upTo, const std::function<bool()>& stop = nullptr);
    std::int64_t NextDue() const;  // earliest queued item or timed input
    void AdvanceToElapsed(std::int64_t target);
    void RunIdleLoop();  // what a user action triggers
    bool PauseInterrupted() const { return escapeTyped_ || pausesEnded_; }

    // Input paths shared by user and injected input.
    void KeyInput(std::uint32_t vk, std::uint32_t scan, bool up, bool extended, bool injected);
    void MouseInput(std::uint32_t message, Point pt, std::uint32_t mouseData, bool injected);
    void QueueKeyboardEvent(const KeyboardHookEvent& event);
    void QueueMouseEvent(const MouseHookEvent& event);
    // A call of the hooks of that kind installed now, run at the next pump.
    void QueueHookCall(bool mouse, std::function<void(const Hook&)> call);
    std::vector<HookHandle> HooksOf(bool mouse) const;
    void ActivateUnder(Point pt);
    bool RunsWithHigherRights(WindowHandle window) const;
    InputDesktop inputDesktop_ = InputDesktop::Own;
    void ShowDesktopNow();

    void ApplySystemCommand(WindowHandle window, std::uint32_t command);
    void CloseWindowByCommand(WindowHandle window);
    void EndProcessNow(ProcessId process);  // the process exits with its windows
    void ActivateNextAfter(WindowHandle closing);
    bool IsShellItemBusy(const ShellItem& item) const;

    SimClock clock_{kDefaultStartTick};
    MessageQueue queue_;
    std::set<std::uint64_t> queuedHookCalls_;  // the queue's items that are hook calls
    std::vector<TimedChange> timedChanges_;
    std::uint64_t changeOrder_ = 0;
    bool inChange_ = false;
    Timeline timeline_;
    std::vector<std::string> debugTexts_;
    SimWindows windows_;
    SimFileSystem files_;
    KeyStates keys_;
    std::map<std::int32_t, std::size_t> asyncKeyStateAsks_;
    Point cursor_{kScreenWidth / 2, kScreenHeight / 2};

    std::map<HookHandle, Hook> hooks_;
    std::map<HookHandle, WindowCreationProc> creationHooks_;  // windows of the program's own thread
    HookHandle nextHook_ = 0x1000;
    bool failHooks_ = false;
    std::uint32_t inputCost_ = 0;
    Tick lastInputTime_ = clock_.Now();

    std::map<ProcessId, Process> processes_;
    ProcessId nextProcess_ = 1000;
    ProcessId ownProcess_ = 0;
    ProcessId shellProcess_ = 0;

    std::map<WindowHandle, std::vector<ArrivedKey>> arrivedKeys_;
    bool keepHistory_ = true;
    // A typed ESC has reached an installed keyboard hook (cleared when one is
    // installed and when the last goes): it ends a Pause at once.
    bool escapeTyped_ = false;
    bool pausesEnded_ = false;  // from EndPauses to AllowPauses
    int startUpLocks_ = 0;
    std::optional<Tick> startUpHeldUntil_;
    std::optional<Tick> newerCopyStarts_;
    std::map<ProcessId, std::function<void()>> answersEndRequests_;
    std::function<void()> endRequestHandler_;
    std::function<void()> sessionEndQueryHandler_;

    OsVersion version_{5, 1, 2600, kPlatformWin32Nt};
    std::map<std::int32_t, std::int32_t> metrics_;
    std::vector<Monitor> monitors_{
        {.rect = {0, 0, kScreenWidth, kScreenHeight}, .workArea = {0, 0, kScreenWidth, kScreenHeight - 30},
         .dpi = 96, .primary = true}};
    Monitor& PrimaryMonitor();
    std::map<std::string, std::pair<std::string, std::string>> environment_;  // upper name -> name, value
    std::string programFolder_ = "C:\\Program Files\\Dexlane";
    std::string desktopFolder_ = "C:\\Documents and Settings\\User\\Desktop";
    std::vector<std::string> arguments_;
    std::string commandLineText_;
    DateTime dateTime_;
    std::int64_t dateTimeSetAt_ = 0;

    std::map<WindowHandle, Tick> windowBusyUntil_;
    std::vector<ShellItem> shellItems_;
    bool shellWindowsAvailable_ = true;
    std::uint32_t busyQueryMs_ = 10;
    std::function<bool(const std::string&)> onShellOpen_;
    std::vector<RecycledFile> recycleBin_;
    std::uint32_t shellOpenFailure_ = kErrorNoAssociation;
    std::uint32_t lastShellOpenError_ = 0;
    std::vector<std::string> openedTargets_;
    std::vector<ShortcutFile> desktopShortcut_;
    std::vector<std::string> notifications_;
    std::function<void(TrayEvent)> trayHandler_;   // while the icon is shown
    std::function<void(TrayEvent)> trayListener_;  // the icon's program, until it removes the icon
    std::set<ProcessId> otherTrayIcons_;
    std::string trayTip_;
    std::vector<std::string> trayBalloons_;
    bool failTray_ = false;
};

}  // namespace dexlane::sim
