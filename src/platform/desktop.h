// The operating-system services the program uses, as one abstract class.
// Methods mirror the Windows services one to one so that the Win32 backend is a
// direct mapping and the core keeps its call sequences; only portable values
// cross. Texts cross as UTF-8, except the captions and class names of windows
// that Caption and ClassName give: those come in the system's ANSI code page,
// as the window records of workspace files store them (UnicodeCaption gives a
// caption with every character). Method names deliberately differ from the Win32 API names, whose
// A/W macros would otherwise rename them inside the Win32 backend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/filesystem.h"
#include "platform/types.h"

namespace dexlane {

// The shell's collection of browser and folder windows (ShellWindows), taken
// once; each item answers its window handle and whether it is loading a page.
class ShellWindowList {
public:
    virtual ~ShellWindowList() = default;
    virtual std::size_t Count() = 0;
    virtual WindowHandle ItemWindow(std::size_t index) = 0;
    virtual bool ItemBusy(std::size_t index) = 0;
};

// What the tray icon's handler hears: the user's mouse actions on the icon,
// and a new taskbar announced by the shell (Explorer restarted), which has
// lost every icon: the program adds its icon again if it still wants one.
enum class TrayEvent { LeftDoubleClick, RightButtonUp, LeftButtonUp, ShellRestarted };

// What a shell link holds: the file it starts, with its arguments, in its
// working folder, under an icon, with its window shown by showCommand (SW_*).
struct ShellLink {
    std::string targetPath{};
    std::string arguments{};
    std::string workingFolder{};
    std::string iconFile{};  // empty: the target's own icon
    std::int32_t iconIndex = 0;
    std::int32_t showCommand = 1;
};

// An error as the system reports it: its code (GetLastError) and its text.
struct SystemError {
    std::uint32_t code = 0;
    std::string description{};
};
inline constexpr std::uint32_t kErrorFileNotFound = 2;  // ERROR_FILE_NOT_FOUND

class Desktop {
public:
    using MouseHookProc = std::function<void(const MouseHookEvent&)>;
    using KeyboardHookProc = std::function<void(const KeyboardHookEvent&)>;
    using WindowVisitor = std::function<bool(WindowHandle)>;  // false stops the enumeration
    using WindowCreationProc = std::function<void(WindowHandle)>;

    virtual ~Desktop() = default;

    // --- Window queries (top-level windows come in Z order, topmost first) ---
    virtual void EnumerateWindows(const WindowVisitor& visit) = 0;  // EnumWindows
    virtual WindowHandle WindowAtPoint(Point pt) = 0;               // WindowFromPoint
    virtual WindowHandle RootAncestor(WindowHandle window) = 0;     // GetAncestor(GA_ROOT)
    virtual WindowHandle ParentOrOwner(WindowHandle window) = 0;    // GetParent
    virtual WindowHandle ForegroundWindow() = 0;
    virtual std::int32_t CaptionLength(WindowHandle window) = 0;  // GetWindowTextLengthA
    // GetWindowTextA / GetClassNameA into a buffer of bufferChars characters:
    // at most bufferChars - 1 characters come back, in the ANSI code page.
    virtual std::string Caption(WindowHandle window, std::int32_t bufferChars) = 0;
    virtual std::string ClassName(WindowHandle window, std::int32_t bufferChars) = 0;
    // GetWindowTextW: the whole caption, as UTF-8, with the characters that the
    // ANSI code page lacks.
    virtual std::string UnicodeCaption(WindowHandle window) = 0;
    virtual Rect WindowRect(WindowHandle window) = 0;
    virtual Rect ClientArea(WindowHandle window) = 0;  // GetClientRect, in screen pixels (ClientToScreen)
    virtual ProcessId WindowProcess(WindowHandle window) = 0;  // GetWindowThreadProcessId
    virtual bool IsMinimized(WindowHandle window) = 0;         // IsIconic
    virtual bool IsMaximized(WindowHandle window) = 0;         // IsZoomed
    virtual bool IsWindowAlive(WindowHandle window) = 0;       // IsWindow
    virtual bool IsVisible(WindowHandle window) = 0;           // IsWindowVisible

    // --- Window handling ---
    virtual bool BringToForeground(WindowHandle window) = 0;  // SetForegroundWindow, made to work
    virtual bool MoveWindowTo(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, bool repaint) = 0;  // MoveWindow
    // Waits until the window answers messages (SendMessageTimeout) and its
    // process waits for input (WaitForInputIdle), for at most limitMs; false
    // when it was not ready within the limit.
    virtual bool WaitUntilReady(WindowHandle window, std::uint32_t limitMs) = 0;
    virtual void SendSystemCommand(WindowHandle window, std::uint32_t command) = 0;  // SendMessageA(WM_SYSCOMMAND)
    virtual bool PostSystemCommand(WindowHandle window, std::uint32_t command) = 0;  // PostMessageA(WM_SYSCOMMAND)

    // --- Low-level hooks (WH_MOUSE_LL, WH_KEYBOARD_LL) ---
    // The procedure is called on the program's thread, in input order, while it
    // processes messages. Input is always passed on unchanged. 0 on failure.
    virtual HookHandle InstallMouseHook(MouseHookProc procedure) = 0;
    virtual HookHandle InstallKeyboardHook(KeyboardHookProc procedure) = 0;
    virtual bool RemoveHook(HookHandle hook) = 0;  // false when not installed
    // Runs the procedures for the input that has reached the hooks but waits
    // to be delivered, in input order, and returns when that input is done:
    // what the user did before a click is not left behind when the click's
    // handler removes the hooks. Input arriving meanwhile may come along.
    // How many inputs were delivered.
    virtual std::size_t DeliverQueuedHookEvents() = 0;
    // A call-window-procedure hook (WH_CALLWNDPROC) of the program's own
    // thread that reports each window of the thread being created (WM_CREATE),
    // before the call is passed on. Removed with RemoveHook. 0 on failure.
    virtual HookHandle InstallWindowCreationHook(WindowCreationProc procedure) = 0;

    // --- Synthetic input ---
    // The desktop that takes the keyboard and the mouse now: Dexlane's own, or
    // one of the system's that takes no synthetic input: the lock screen (or
    // the Ctrl+Alt+Del screen), or the secure desktop of a User Account
    // Control prompt.
    enum class InputDesktop { Own, Locked, Secure };
    virtual InputDesktop CurrentInputDesktop() = 0;
    virtual std::uint32_t ScanCodeOf(std::uint32_t virtualKey) = 0;  // MapVirtualKeyA(vk, 0)
    // SendInput with one INPUT_KEYBOARD record. False when the system inserted
    // nothing: it drops input aimed at a program with higher rights than ours.
    virtual bool SendKeyboardInput(std::uint16_t virtualKey, std::uint16_t scanCode, std::uint32_t flags) = 0;
    virtual void LegacyKeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode,
                                std::uint32_t flags) = 0;  // keybd_event
    // mouse_event's input, sent as the same SendInput record so that its result
    // is known: false when the system inserted nothing.
    virtual bool LegacyMouseEvent(std::uint32_t flags, std::int32_t x, std::int32_t y) = 0;
    // A wheel turn (mouseeventf::Wheel, HorizontalWheel; data the signed amount)
    // or an X button (XDown, XUp; data the button, 1 or 2) where the pointer is.
    // False when the system refused it.
    virtual bool MouseDataEvent(std::uint32_t flags, std::uint32_t data) = 0;
    virtual bool SetCursorPosition(Point pt) = 0;
    virtual Point CursorPosition() = 0;

    // --- Key states, with the semantics of GetKeyState and GetAsyncKeyState ---
    // Bit 15 set: held down; bit 0 of KeyState: toggled; bit 0 of AsyncKeyState:
    // pressed since the previous AsyncKeyState query of that key.
    virtual std::int16_t KeyState(std::int32_t virtualKey) = 0;
    virtual std::int16_t AsyncKeyState(std::int32_t virtualKey) = 0;

    // --- Metrics ---
    virtual std::int32_t SystemMetric(std::int32_t index) = 0;  // GetSystemMetrics
    virtual Rect WorkArea() = 0;                                // SPI_GETWORKAREA, pixels
    // Every monitor of the desktop (EnumDisplayMonitors, GetMonitorInfo and its
    // DPI), the primary one among them; never empty.
    virtual std::vector<Monitor> Monitors() = 0;
    virtual std::int32_t TwipsPerPixelX() = 0;
    virtual std::int32_t TwipsPerPixelY() = 0;

    // --- Processes ---
    // EnumProcesses with room for `capacity` ids: at most that many come back.
    virtual std::vector<ProcessId> EnumerateProcesses(std::size_t capacity) = 0;
    virtual std::string ProcessProgramFile(ProcessId process) = 0;  // "" when unknown
    virtual bool EndProcess(ProcessId process) = 0;                 // OpenProcess + TerminateProcess
    virtual ProcessId CurrentProcess() = 0;
    // One copy of the program starts up at a time (a named mutex), so that
    // copies started together find each other: waits up to waitMs while
    // another copy holds the start-up, then holds it until UnlockStartUp.
    // Copies of the same program file that start while this one waits end
    // its wait: the newest start is the one that stays.
    virtual StartUpTurn LockStartUp(std::uint32_t waitMs) = 0;
    virtual void UnlockStartUp() = 0;
    // Asks another running copy of the program to end as its own exit does,
    // and waits up to waitMs for its process to end; false when it did not.
    virtual bool AskToEnd(ProcessId process, std::uint32_t waitMs) = 0;
    // What this program does when asked to end: by another copy that starts,
    // or by Windows ending the session (WM_ENDSESSION). The handler runs
    // wherever the request is answered, inside a Pause too.
    virtual void OnEndRequest(std::function<void()> handler) = 0;
    // What this program does when Windows asks whether the session may end
    // (WM_QUERYENDSESSION): it is answered yes once the handler returns, so
    // the handler first writes what must not be lost.
    virtual void OnSessionEndQuery(std::function<void()> handler) = 0;
    // While such a write runs, the system shows the user why the program
    // holds up the end of the session (ShutdownBlockReasonCreate), until the
    // reason is removed (ShutdownBlockReasonDestroy).
    virtual void NameSessionEndDelay(const std::string& reason) = 0;
    virtual void RemoveSessionEndDelay() = 0;

    // --- System ---
    virtual OsVersion Version() = 0;  // GetVersionExA
    virtual Tick TickCount() = 0;
    // A steady clock in microseconds from an arbitrary start, finer than the
    // tick count (QueryPerformanceCounter): what the playback paces its input by.
    virtual std::int64_t Microseconds() = 0;
    // A line for a debugger (OutputDebugString), which the user never sees.
    virtual void WriteDebugText(const std::string& text) = 0;
    // GetLastInputInfo: when the system last received keyboard or mouse input
    // (typed or injected); empty when it cannot say.
    virtual std::optional<Tick> LastInputTime() = 0;
    // Blocks for the given time without processing posted messages, input or
    // timers; messages sent by other programs are answered meanwhile. A typed
    // ESC that reaches an installed keyboard hook ends the pause at once (and
    // every pause after it, until a keyboard hook is installed again or none
    // is left), so that a stop request never waits for a long recorded pause.
    virtual void Pause(std::uint32_t milliseconds) = 0;
    // A Pause to the microsecond, for the recorded pauses of a playback: in
    // whole milliseconds each input would go out up to half of one off its moment.
    virtual void PauseMicroseconds(std::int64_t microseconds) = 0;
    // A Pause that ends early, as soon as `done` holds: it is asked whenever the
    // desktop may have changed (on Windows every few milliseconds). True when
    // `done` held before the time was up.
    virtual bool PauseUntil(std::uint32_t milliseconds, const std::function<bool()>& done) = 0;
    // The Pause under way ends as soon as the message being answered inside
    // it returns, and every later Pause and PauseUntil returns at once, until
    // AllowPauses: a playback stopped by the program's end must not sit out a
    // long recorded pause while it holds a key or a button down.
    virtual void EndPauses() = 0;
    virtual void AllowPauses() = 0;
    // Pauses wake up on time only while the system timer runs fine (its
    // default tick is 15.6 ms); it does so from the first call to the second,
    // a playback's length, and no longer, since it costs the whole system power.
    virtual void HoldFineTimer() = 0;
    virtual void ReleaseFineTimer() = 0;
    // Processes every pending message of the program's thread, then returns.
    virtual void PumpMessages() = 0;
    virtual std::optional<std::string> EnvironmentVariable(const std::string& name) = 0;
    virtual std::string ExpandEnvironment(const std::string& text) = 0;  // %NAME% expanded
    // The local date and time to the minute, as a file name may hold it:
    // "2026-12-20 14.05".
    virtual std::string LocalTimeForFileName() = 0;
    virtual std::string LocalDateTimeText() = 0;                         // e.g. "12/20/2026 1:19:47 AM"
    virtual std::string ProgramFolder() = 0;                             // folder of the executable
    virtual std::vector<std::string> CommandLineArguments() = 0;         // without the program name
    // The argument text exactly as given: everything after the program path
    // and the blanks that follow it, quotes included.
    virtual std::string CommandLineText() = 0;
    // Between the system's ANSI code page (recorded captions, passwords, a run
    // log written by an older Dexlane) and UTF-8. A character the code page
    // lacks comes out as the system's conversion gives it ("?" or a look-alike).
    virtual std::string AnsiToUtf8(std::string_view ansi) = 0;
    virtual std::string Utf8ToAnsi(std::string_view utf8) = 0;

    // --- Shell ---
    virtual bool ShellOpen(const std::string& target) = 0;  // ShellExecuteA "open"
    // Why the last ShellOpen failed (code 0 after one that worked).
    virtual SystemError LastShellOpenError() = 0;
    // The system's text for an error code (FormatMessage); "" when it has none.
    virtual std::string DescribeSystemError(std::uint32_t code) = 0;
    virtual std::string DesktopFolder() = 0;
    // A shell link at linkPath, replaced when it exists.
    virtual bool CreateShortcut(const std::string& linkPath, const ShellLink& link) = 0;
    virtual void NotifyShellItemCreated(const std::string& path) = 0;  // SHChangeNotify
    // Deletes the file as Explorer does, into the Recycle Bin, from which the
    // user can take it back. Where the drive has none, the shell asks before
    // the file goes for good. Ok, or why the file is still there.
    virtual FileStatus MoveToRecycleBin(const std::string& path) = 0;
    virtual void NotifyAssociationsChanged() = 0;  // SHChangeNotify(SHCNE_ASSOCCHANGED), no items
    virtual std::unique_ptr<ShellWindowList> OpenShellWindows() = 0;  // nullptr when unavailable
    virtual bool AddTrayIcon(const std::string& tip, std::function<void(TrayEvent)> handler) = 0;
    virtual void RemoveTrayIcon() = 0;
    // The tip of the icon added (the shell keeps up to 63 characters of it).
    virtual void SetTrayTip(const std::string& tip) = 0;
    // A balloon of the icon with a title and a text of information; nothing
    // when there is no icon.
    virtual void ShowTrayBalloon(const std::string& title, const std::string& text) = 0;
    // Removes the tray icon of another running copy of the program, which is
    // about to be ended (the shell keeps the icon of a killed process). False
    // when that process has none, and always for this process.
    virtual bool RemoveTrayIconOfProcess(ProcessId process) = 0;

    // --- Files and settings ---
    virtual FileSystem& Files() = 0;
    virtual std::string ReadProfileValue(const std::string& file, const std::string& section,
                                         const std::string& key, const std::string& fallback) = 0;
    virtual bool WriteProfileValue(const std::string& file, const std::string& section,
                                   const std::string& key, const std::string& value) = 0;
};

}  // namespace dexlane
