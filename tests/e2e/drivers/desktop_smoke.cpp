// desktop_smoke.exe: drives the Win32 desktop backend against a live desktop.
//
//   desktop_smoke windows            finds Notepad by caption and reads, moves, minimises and restores it
//   desktop_smoke hooks X1 Y1 X2 Y2  both hooks; expects xdotool to move to (X1,Y1) and (X2,Y2), click,
//                                    then type "a" "b" after the line "ready"
//   desktop_smoke inject             types into Notepad with SendKeyboardInput and reads its text back
//   desktop_smoke pause              accuracy of Pause, which must process no messages
//   desktop_smoke system "two words" plain
//                                    files, settings, environment, command line, processes, shell
//
// Prints "ok: ..." or "FAIL: ..." per check and exits 1 when a check failed.
#include <windows.h>
// windows.h first: the headers below need its types.
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/message_loop.h"
#include "platform/win32/win32_desktop.h"

namespace {

using dexlane::Desktop;
using dexlane::FileStatus;
using dexlane::KeyboardHookEvent;
using dexlane::MouseHookEvent;
using dexlane::Point;
using dexlane::Rect;
using dexlane::WindowHandle;
namespace vk = dexlane::vk;
namespace wm = dexlane::wm;
namespace sc = dexlane::sc;
namespace llkhf = dexlane::llkhf;

constexpr const char* kNotepadCaption = "Untitled - Notepad";

class Checks {
public:
    bool Expect(bool ok, const std::string& what, const std::string& detail = {}) {
        std::printf("%s: %s%s%s\n", ok ? "ok" : "FAIL", what.c_str(), detail.empty() ? "" : " -- ",
                    detail.c_str());
        std::fflush(stdout);
        if (!ok) ++failures_;
        return ok;
    }
    int ExitCode() const { return failures_ == 0 ? 0 : 1; }

private:
    int failures_ = 0;
};

std::string RectText(const Rect& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) +
           "," + std::to_string(rect.bottom);
}

WindowHandle FindByCaption(Desktop& desktop, const std::string& caption) {
    WindowHandle found = 0;
    desktop.EnumerateWindows([&](WindowHandle window) {
        if (desktop.Caption(window, 256) != caption) return true;
        found = window;
        return false;
    });
    return found;
}

HWND EditOf(WindowHandle notepad) {
    return FindWindowExA(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(notepad)), nullptr, "Edit",
                         nullptr);
}

std::string WindowText(HWND window) {
    char text[1024] = {};
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

// Pumps with pauses in between (input then waits on the hook thread) until
// done() holds or the time is up.
void PumpUntil(Desktop& desktop, const std::function<bool()>& done, std::uint32_t timeoutMs) {
    const dexlane::Tick start = desktop.TickCount();
    while (!done() && dexlane::TicksBetween(start, desktop.TickCount()) < timeoutMs) {
        desktop.PumpMessages();
        desktop.Pause(100);
    }
    desktop.PumpMessages();
}

int Windows(Desktop& desktop, Checks& checks) {
    const WindowHandle notepad = FindByCaption(desktop, kNotepadCaption);
    if (!checks.Expect(notepad != 0, "Notepad found by its caption")) return checks.ExitCode();
    checks.Expect(desktop.CaptionLength(notepad) == 18, "caption length");
    checks.Expect(desktop.Caption(notepad, 5) == "Unti", "caption cut to the buffer",
                  desktop.Caption(notepad, 5));
    checks.Expect(desktop.ClassName(notepad, 256) == "Notepad", "class name",
                  desktop.ClassName(notepad, 256));
    checks.Expect(desktop.ClassName(notepad, 1).empty(), "class name into a one-character buffer");
    checks.Expect(desktop.IsWindowAlive(notepad) && !desktop.IsWindowAlive(0), "IsWindowAlive");

    checks.Expect(desktop.MoveWindowTo(notepad, 60, 70, 500, 380, true), "MoveWindowTo reports success");
    const Rect moved = desktop.WindowRect(notepad);
    checks.Expect(moved == Rect{60, 70, 560, 450}, "window rect after the move", RectText(moved));

    const WindowHandle edit = reinterpret_cast<std::uintptr_t>(EditOf(notepad));
    checks.Expect(edit != 0 && desktop.ClassName(edit, 256) == "Edit", "Notepad has its Edit child");
    checks.Expect(desktop.RootAncestor(edit) == notepad, "root ancestor of the Edit child");
    checks.Expect(desktop.ParentOrOwner(edit) == notepad, "parent of the Edit child");
    const Point centre{(moved.left + moved.right) / 2, (moved.top + moved.bottom) / 2};
    checks.Expect(desktop.RootAncestor(desktop.WindowAtPoint(centre)) == notepad,
                  "window at Notepad's centre");

    checks.Expect(desktop.BringToForeground(notepad), "BringToForeground reports Notepad in front");
    checks.Expect(desktop.ForegroundWindow() == notepad, "Notepad is the foreground window");

    desktop.SendSystemCommand(notepad, sc::Minimize);
    checks.Expect(desktop.IsMinimized(notepad), "minimised by SC_MINIMIZE");
    desktop.SendSystemCommand(notepad, sc::Restore);
    checks.Expect(!desktop.IsMinimized(notepad), "restored by SC_RESTORE");
    desktop.SendSystemCommand(notepad, sc::Maximize);
    checks.Expect(desktop.IsMaximized(notepad), "maximised by SC_MAXIMIZE");
    checks.Expect(desktop.PostSystemCommand(notepad, sc::Restore), "SC_RESTORE posted");
    PumpUntil(
        desktop, [&] { return !desktop.IsMaximized(notepad); }, 3000);
    checks.Expect(!desktop.IsMaximized(notepad), "restored by the posted SC_RESTORE");
    desktop.MoveWindowTo(notepad, 60, 70, 500, 380, true);  // where the script expects it

    const dexlane::ProcessId process = desktop.WindowProcess(notepad);
    const auto processes = desktop.EnumerateProcesses(1024);
    checks.Expect(std::ranges::find(processes, process) != processes.end(), "Notepad's process is listed",
                  std::to_string(processes.size()) + " processes");
    checks.Expect(desktop.EnumerateProcesses(1).size() <= 1, "process list limited to its capacity");
    std::string program = desktop.ProcessProgramFile(process);
    std::ranges::transform(program, program.begin(),
                           [](char c) { return static_cast<char>(std::tolower(c)); });
    checks.Expect(program.ends_with("\\notepad.exe"), "Notepad's program file", program);
    checks.Expect(desktop.ProcessProgramFile(0).empty(), "no program file for process 0");
    return checks.ExitCode();
}

struct LoggedInput {
    bool mouse;
    std::uint32_t what;  // message of a mouse event, virtual key of a key event
    std::uint32_t flags;
    Point pt;
    dexlane::Tick time;
    WindowHandle window;
    int depth;  // 2 when delivered inside another procedure's PumpMessages
    dexlane::Tick deliveredAt;
};

std::size_t IndexOf(const std::vector<LoggedInput>& log, std::size_t from,
                    const std::function<bool(const LoggedInput&)>& match) {
    for (std::size_t i = from; i < log.size(); ++i)
        if (match(log[i])) return i;
    return log.size();
}

int Hooks(Desktop& desktop, Checks& checks, Point first, Point second) {
    const WindowHandle notepad = FindByCaption(desktop, kNotepadCaption);
    if (!checks.Expect(notepad != 0, "Notepad found by its caption")) return checks.ExitCode();
    desktop.BringToForeground(notepad);

    std::vector<LoggedInput> log;
    int depth = 0;
    bool wrongThread = false;
    const DWORD uiThread = GetCurrentThreadId();
    const dexlane::Tick start = desktop.TickCount();
    const auto keyboard = desktop.InstallKeyboardHook([&](const KeyboardHookEvent& e) {
        wrongThread |= GetCurrentThreadId() != uiThread;
        log.push_back({false, e.vkCode, e.flags, {}, e.time, e.foregroundWindow, depth + 1, GetTickCount()});
    });
    const auto mouse = desktop.InstallMouseHook([&](const MouseHookEvent& e) {
        wrongThread |= GetCurrentThreadId() != uiThread;
        log.push_back({true, e.message, e.flags, e.pt, e.time, e.windowAtPoint, depth + 1, GetTickCount()});
        if (e.message != wm::LButtonDown) return;
        // Everything typed after the click is queued by now; it must arrive
        // nested, in order, as calls of a hook procedure that pumps would.
        desktop.Pause(700);
        ++depth;
        desktop.PumpMessages();
        --depth;
    });
    if (!checks.Expect(keyboard != 0 && mouse != 0 && keyboard != mouse, "both hooks installed"))
        return checks.ExitCode();
    std::printf("ready\n");
    std::fflush(stdout);

    const auto keyBUp = [](const LoggedInput& in) {
        return !in.mouse && in.what == 'B' && (in.flags & llkhf::Up);
    };
    PumpUntil(
        desktop, [&] { return IndexOf(log, 0, keyBUp) < log.size(); }, 20000);
    const dexlane::Tick end = desktop.TickCount();
    checks.Expect(desktop.RemoveHook(mouse) && desktop.RemoveHook(keyboard), "both hooks removed");
    checks.Expect(!desktop.RemoveHook(mouse), "a removed hook is unknown");
    checks.Expect(!wrongThread, "procedures called on the program's thread");

    const auto at = [](Point pt, std::uint32_t message) {
        return [=](const LoggedInput& in) { return in.mouse && in.what == message && in.pt == pt; };
    };
    const auto key = [](std::uint32_t code, bool up) {
        return [=](const LoggedInput& in) {
            return !in.mouse && in.what == code && ((in.flags & llkhf::Up) != 0) == up;
        };
    };
    std::vector<std::function<bool(const LoggedInput&)>> expected = {at(first, wm::MouseMove),
                                                                     at(second, wm::MouseMove),
                                                                     at(second, wm::LButtonDown),
                                                                     at(second, wm::LButtonUp),
                                                                     key('A', false),
                                                                     key('A', true),
                                                                     key('B', false),
                                                                     key('B', true)};
    const char* names[] = {"move 1", "move 2", "left down", "left up", "A down", "A up", "B down", "B up"};
    std::size_t position = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::size_t found = IndexOf(log, position, expected[i]);
        checks.Expect(found < log.size(), std::string("in order: ") + names[i]);
        if (found < log.size()) position = found + 1;
    }

    bool timesInOrder = true;
    bool timesInRun = true;
    for (std::size_t i = 0; i < log.size(); ++i) {
        timesInRun &= dexlane::TicksBetween(start, log[i].time) <= dexlane::TicksBetween(start, end);
        if (i > 0) timesInOrder &= dexlane::TicksBetween(log[i - 1].time, log[i].time) < 0x80000000u;
    }
    checks.Expect(timesInOrder, "event times never go back", std::to_string(log.size()) + " events");
    checks.Expect(timesInRun, "event times lie within the run");

    const std::size_t click = IndexOf(log, 0, at(second, wm::LButtonDown));
    if (click < log.size()) {
        checks.Expect(desktop.RootAncestor(log[click].window) == notepad, "the click names Notepad's window");
        const std::size_t keyA = IndexOf(log, click, key('A', false));
        checks.Expect(keyA < log.size() && log[keyA].depth == 2,
                      "keys typed meanwhile arrive nested in the click");
        if (keyA < log.size()) {
            checks.Expect(log[keyA].window == notepad, "the key names the foreground window");
            // Typed while the click's procedure paused 700 ms: stamped when typed, not when delivered.
            const auto waited = dexlane::TicksBetween(log[keyA].time, log[keyA].deliveredAt);
            checks.Expect(waited >= 200, "a key's time is when it was typed",
                          "delivered " + std::to_string(waited) + " ms later");
        }
    }
    for (const LoggedInput& in : log)
        std::printf("  %s 0x%x flags 0x%x at %d,%d time +%u delivered +%u window 0x%llx depth %d\n",
                    in.mouse ? "mouse" : "key", in.what, in.flags, in.pt.x, in.pt.y,
                    dexlane::TicksBetween(start, in.time), dexlane::TicksBetween(start, in.deliveredAt),
                    static_cast<unsigned long long>(in.window), in.depth);
    return checks.ExitCode();
}

// Input queued while the thread pauses arrives whole and in order, here
// through a blocking loop as modal forms run it, to a procedure that pumps
// messages itself as the recorder's does: deliveries nest, but only so deep.
void CheckBurst(Desktop& desktop, dexlane::win32::MessageLoop& loop, Checks& checks) {
    constexpr std::size_t kPresses = 150;
    std::vector<KeyboardHookEvent> burst;
    int depth = 0;
    int deepest = 0;
    const auto hook = desktop.InstallKeyboardHook([&](const KeyboardHookEvent& e) {
        burst.push_back(e);
        deepest = std::max(deepest, ++depth);
        desktop.PumpMessages();
        --depth;
    });
    const auto scan = static_cast<std::uint16_t>(desktop.ScanCodeOf(vk::Shift));
    for (std::size_t i = 0; i < kPresses; ++i) {
        desktop.SendKeyboardInput(vk::Shift, scan, 0);
        desktop.SendKeyboardInput(vk::Shift, scan, dexlane::keyeventf::KeyUp);
    }
    desktop.Pause(500);
    const dexlane::Tick start = desktop.TickCount();
    const UINT_PTR wakeUp = SetTimer(nullptr, 0, 100, nullptr);  // lets the loop notice the time-out
    loop.RunUntil([&] {
        return burst.size() >= 2 * kPresses || dexlane::TicksBetween(start, desktop.TickCount()) > 5000;
    });
    KillTimer(nullptr, wakeUp);
    desktop.RemoveHook(hook);
    bool alternating = burst.size() == 2 * kPresses;
    for (std::size_t i = 0; alternating && i < burst.size(); ++i)
        alternating = burst[i].vkCode == vk::Shift && ((burst[i].flags & llkhf::Up) != 0) == (i % 2 == 1);
    checks.Expect(alternating, "a burst of 300 keys queued during a pause arrives whole and in order",
                  std::to_string(burst.size()) + " keys");
    checks.Expect(deepest > 1 && deepest <= 16, "pumping procedures nest, at most 16 deep",
                  "deepest " + std::to_string(deepest));
}

// Several hooks of one kind hear of an input as the system's chain calls them:
// the one installed last first.
void CheckHookOrder(Desktop& desktop, Checks& checks) {
    std::string calls;
    const auto older = desktop.InstallKeyboardHook([&](const KeyboardHookEvent&) { calls += "older "; });
    const auto newer = desktop.InstallKeyboardHook([&](const KeyboardHookEvent&) { calls += "newer "; });
    const auto scan = static_cast<std::uint16_t>(desktop.ScanCodeOf(vk::Shift));
    desktop.SendKeyboardInput(vk::Shift, scan, 0);
    desktop.SendKeyboardInput(vk::Shift, scan, dexlane::keyeventf::KeyUp);
    PumpUntil(
        desktop, [&] { return calls.size() >= 24; }, 3000);
    desktop.RemoveHook(newer);
    desktop.RemoveHook(older);
    checks.Expect(calls == "newer older newer older ", "the hook installed last is called first", calls);
}

int Inject(Desktop& desktop, dexlane::win32::MessageLoop& loop, Checks& checks) {
    const WindowHandle notepad = FindByCaption(desktop, kNotepadCaption);
    if (!checks.Expect(notepad != 0, "Notepad found by its caption")) return checks.ExitCode();
    checks.Expect(desktop.BringToForeground(notepad), "Notepad brought to the front");
    checks.Expect(desktop.ScanCodeOf('A') == 0x1E, "scan code of A", std::to_string(desktop.ScanCodeOf('A')));

    std::vector<KeyboardHookEvent> kept;
    int removedCalls = 0;
    const auto keeper = desktop.InstallKeyboardHook([&](const KeyboardHookEvent& e) { kept.push_back(e); });
    const auto removed = desktop.InstallKeyboardHook([&](const KeyboardHookEvent&) { ++removedCalls; });
    for (const std::uint16_t key : {std::uint16_t{'D'}, std::uint16_t{'X'}}) {
        const auto scan = static_cast<std::uint16_t>(desktop.ScanCodeOf(key));
        desktop.SendKeyboardInput(key, scan, 0);
        desktop.SendKeyboardInput(key, scan, dexlane::keyeventf::KeyUp);
    }
    desktop.Pause(300);  // the hook thread queues the keys meanwhile
    checks.Expect(desktop.RemoveHook(removed), "second keyboard hook removed before delivery");
    PumpUntil(
        desktop, [&] { return kept.size() >= 4; }, 3000);
    checks.Expect(removedCalls == 0, "a removed hook gets none of its queued events",
                  std::to_string(removedCalls) + " calls");
    const bool four =
        checks.Expect(kept.size() == 4, "the other hook sees the four keys", std::to_string(kept.size()));
    if (four) {
        checks.Expect(
            kept[0].vkCode == 'D' && kept[1].vkCode == 'D' && kept[2].vkCode == 'X' && kept[3].vkCode == 'X',
            "keys in order");
        checks.Expect(!(kept[0].flags & llkhf::Up) && (kept[1].flags & llkhf::Up), "press then release");
        checks.Expect(
            std::ranges::all_of(kept, [](const auto& e) { return (e.flags & llkhf::Injected) != 0; }),
            "injected keys carry the injected flag");
    }
    desktop.RemoveHook(keeper);
    CheckHookOrder(desktop, checks);
    CheckBurst(desktop, loop, checks);
    desktop.Pause(200);
    const std::string text = WindowText(EditOf(notepad));
    checks.Expect(text.find("dx") != std::string::npos, "Notepad received the keys", "text \"" + text + "\"");
    return checks.ExitCode();
}

// A window of our own that counts the messages it is sent.
class CountingWindow {
public:
    CountingWindow() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "DesktopSmokeCounter";
        RegisterClassA(&windowClass);
        window_ = CreateWindowExA(0, "DesktopSmokeCounter", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&count_));
    }
    ~CountingWindow() { DestroyWindow(window_); }
    void Post() { PostMessageA(window_, WM_APP, 0, 0); }
    int Count() const { return count_; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_APP) ++*reinterpret_cast<int*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        return DefWindowProcA(window, message, wParam, lParam);
    }
    HWND window_;
    int count_ = 0;
};

int Pauses(Desktop& desktop, Checks& checks) {
    for (const std::uint32_t wanted : {1u, 15u, 100u}) {
        const int repeats = wanted == 100 ? 10 : 30;
        double shortest = 1e9, longest = 0, total = 0;
        for (int i = 0; i < repeats; ++i) {
            LARGE_INTEGER before, after;
            QueryPerformanceCounter(&before);
            desktop.Pause(wanted);
            QueryPerformanceCounter(&after);
            const double took = Milliseconds(before, after);
            shortest = std::min(shortest, took);
            longest = std::max(longest, took);
            total += took;
        }
        std::printf("Pause(%u): mean %.2f ms, min %.2f ms, max %.2f ms over %d runs\n", wanted,
                    total / repeats, shortest, longest, repeats);
        checks.Expect(shortest >= wanted - 0.05, "Pause(" + std::to_string(wanted) + ") never ends early");
    }
    CountingWindow counter;
    counter.Post();
    desktop.Pause(30);
    checks.Expect(counter.Count() == 0, "Pause processes no messages");
    desktop.PumpMessages();
    checks.Expect(counter.Count() == 1, "PumpMessages processes the pending message");
    return checks.ExitCode();
}

std::vector<std::byte> Pattern(std::size_t size) {
    std::vector<std::byte> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::byte>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

void CheckFiles(dexlane::FileSystem& files, Checks& checks, const std::string& folder) {
    checks.Expect(files.CreateFolder(folder) == FileStatus::Ok, "folder created");
    checks.Expect(files.CreateFolder(folder) == FileStatus::AlreadyExists, "second creation: already exists");
    checks.Expect(files.FolderExists(folder) && !files.FileExists(folder), "folder is a folder");
    FileStatus status = FileStatus::IoError;
    checks.Expect(files.ListFiles(folder, &status).empty() && status == FileStatus::Ok, "empty folder lists");

    const std::string path = dexlane::JoinPath(folder, "data.bin");
    const auto body = Pattern(150000);  // more than one write block
    auto out = files.OpenWrite(path, dexlane::WriteMode::Truncate, &status);
    checks.Expect(out && status == FileStatus::Ok && out->Write(body) && out->Close() && out->Close(),
                  "file written and closed twice");
    out = files.OpenWrite(path, dexlane::WriteMode::Append, &status);
    const auto tail = Pattern(10);
    checks.Expect(out && out->Write(tail) && out->Close(), "file appended");

    auto in = files.OpenRead(path, &status);
    if (checks.Expect(in && status == FileStatus::Ok, "file opened for reading")) {
        checks.Expect(in->Size() == body.size() + tail.size(), "size", std::to_string(in->Size()));
        std::vector<std::byte> back;
        std::byte chunk[7];
        for (std::size_t got; (got = in->Read(chunk)) > 0;) back.insert(back.end(), chunk, chunk + got);
        std::vector<std::byte> expected = body;
        expected.insert(expected.end(), tail.begin(), tail.end());
        checks.Expect(back == expected, "bytes read back in small pieces equal those written");
        checks.Expect(in->Position() == in->Size() && in->Remaining() == 0, "position at the end");
        checks.Expect(files.DeleteFileAt(path) == FileStatus::AccessDenied,
                      "deleting a file being read: denied");
        in.reset();
    }
    auto holder = files.OpenWrite(path, dexlane::WriteMode::Append, &status);
    files.OpenWrite(path, dexlane::WriteMode::Append, &status);
    checks.Expect(status == FileStatus::AccessDenied, "second writer of an open file: access denied");
    holder.reset();

    const auto names = files.ListFiles(folder, &status);
    checks.Expect(names == std::vector<std::string>{"data.bin"} && status == FileStatus::Ok,
                  "folder lists the file");
    files.ListFiles(dexlane::JoinPath(folder, "missing"), &status);
    checks.Expect(status == FileStatus::NotFound, "listing a missing folder: not found");
    files.ListFiles(path, &status);
    checks.Expect(status == FileStatus::NotFound, "listing a file as a folder: not found",
                  dexlane::Describe(status));
    files.OpenRead(dexlane::JoinPath(folder, "missing.bin"), &status);
    checks.Expect(status == FileStatus::NotFound, "opening a missing file: not found");
    files.OpenWrite(dexlane::JoinPath(folder, "missing\\x.bin"), dexlane::WriteMode::Truncate, &status);
    checks.Expect(status == FileStatus::NotFound, "writing into a missing folder: not found");
    files.OpenWrite(dexlane::JoinPath(folder, "bad|name.bin"), dexlane::WriteMode::Truncate, &status);
    checks.Expect(status == FileStatus::InvalidName, "a name with '|': invalid name");
    checks.Expect(files.DeleteFileAt(path) == FileStatus::Ok && !files.FileExists(path), "file deleted");
    checks.Expect(files.DeleteFileAt(path) == FileStatus::NotFound, "deleting it again: not found");
}

void CheckSettingsAndEnvironment(Desktop& desktop, Checks& checks, const std::string& folder) {
    const std::string ini = dexlane::JoinPath(folder, "SETTINGS.INI");
    checks.Expect(desktop.WriteProfileValue(ini, "Settings", "ViewType", "Basic"), "setting written");
    checks.Expect(desktop.ReadProfileValue(ini, "Settings", "ViewType", "x") == "Basic", "setting read back");
    checks.Expect(desktop.ReadProfileValue(ini, "Settings", "Missing", "fallback") == "fallback", "fallback");
    const std::string longValue(1000, 'v');
    desktop.WriteProfileValue(ini, "Settings", "Long", longValue);
    checks.Expect(desktop.ReadProfileValue(ini, "Settings", "Long", "") == longValue,
                  "a long setting read whole");

    checks.Expect(
        desktop.EnvironmentVariable("DEXLANE_SMOKE_VALUE") == std::optional<std::string>("hello world"),
        "environment variable", desktop.EnvironmentVariable("DEXLANE_SMOKE_VALUE").value_or("<none>"));
    checks.Expect(!desktop.EnvironmentVariable("DEXLANE_SMOKE_MISSING"), "missing environment variable");
    checks.Expect(desktop.ExpandEnvironment("%DEXLANE_SMOKE_VALUE%-x") == "hello world-x", "expanded");
    checks.Expect(desktop.ExpandEnvironment("%DEXLANE_SMOKE_MISSING%") == "%DEXLANE_SMOKE_MISSING%",
                  "unknown names stay");
    checks.Expect(desktop.ExpandEnvironment(std::string(5000, 'e')).size() == 5000,
                  "a long text expands whole");
}

void CheckSystem(Desktop& desktop, Checks& checks) {
    const dexlane::OsVersion version = desktop.Version();
    checks.Expect(version.major >= 5 && version.platformId == dexlane::kPlatformWin32Nt, "version",
                  std::to_string(version.major) + "." + std::to_string(version.minor));
    const std::string now = desktop.LocalDateTimeText();
    SYSTEMTIME local;
    GetLocalTime(&local);
    checks.Expect(
        now.find(std::to_string(local.wYear)) != std::string::npos && now.find(':') != std::string::npos,
        "local date and time", now);
    checks.Expect(desktop.Files().FileExists(desktop.ProgramFolder() + "\\desktop_smoke.exe"),
                  "program folder", desktop.ProgramFolder());
    checks.Expect(desktop.TwipsPerPixelX() == 15 && desktop.TwipsPerPixelY() == 15,
                  "15 twips per pixel at 96 dpi");
    const Rect area = desktop.WorkArea();
    checks.Expect(area.Width() > 0 && area.right <= desktop.SystemMetric(dexlane::sm::CxScreen), "work area",
                  RectText(area));
    checks.Expect(desktop.CurrentProcess() == GetCurrentProcessId(), "current process");
    const dexlane::Tick first = desktop.TickCount();
    desktop.Pause(20);
    checks.Expect(dexlane::TicksBetween(first, desktop.TickCount()) >= 15, "tick count advances");
    checks.Expect(desktop.SetCursorPosition({123, 234}) && desktop.CursorPosition() == Point{123, 234},
                  "cursor position");
}

void CheckProcessEnd(Desktop& desktop, Checks& checks) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    char command[] = "notepad.exe";
    if (!checks.Expect(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                      &startup, &started),
                       "a second Notepad started"))
        return;
    checks.Expect(desktop.EndProcess(started.dwProcessId), "EndProcess reports success");
    checks.Expect(WaitForSingleObject(started.hProcess, 5000) == WAIT_OBJECT_0, "the process has ended");
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    checks.Expect(!desktop.EndProcess(0), "EndProcess of process 0 fails");
}

int ThreadsOfThisProcess() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    int count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    CloseHandle(snapshot);
    return count;
}

// The hook thread runs while a hook is installed, and only then. The idle
// count is taken afresh in each cycle: the system may start or end threads
// of its own in between.
void CheckHookLifecycle(Desktop& desktop, Checks& checks) {
    bool allWorked = true;
    bool threadFollows = true;
    std::string counts;
    std::vector<dexlane::HookHandle> seen;
    for (int cycle = 0; cycle < 20; ++cycle) {
        const int idle = ThreadsOfThisProcess();
        const auto keyboard = desktop.InstallKeyboardHook([](const KeyboardHookEvent&) {});
        const auto mouse = desktop.InstallMouseHook([](const MouseHookEvent&) {});
        const int bothInstalled = ThreadsOfThisProcess();
        allWorked &= keyboard != 0 && mouse != 0 && std::ranges::find(seen, keyboard) == seen.end();
        seen.push_back(keyboard);
        seen.push_back(mouse);
        allWorked &= desktop.RemoveHook(mouse);
        const int keyboardLeft = ThreadsOfThisProcess();  // the keyboard hook still needs the thread
        allWorked &= desktop.RemoveHook(keyboard) && !desktop.RemoveHook(mouse);
        const int noneLeft = ThreadsOfThisProcess();
        const bool follows = bothInstalled == idle + 1 && keyboardLeft == idle + 1 && noneLeft == idle;
        if (!follows)
            counts += " cycle " + std::to_string(cycle) + ": " + std::to_string(idle) + "/" +
                      std::to_string(bothInstalled) + "/" + std::to_string(keyboardLeft) + "/" +
                      std::to_string(noneLeft);
        threadFollows &= follows;
    }
    checks.Expect(allWorked, "hooks installed and removed 20 times, each handle new");
    checks.Expect(threadFollows, "one hook thread while hooks are installed, none after",
                  counts.empty() ? std::string() : "threads idle/both/keyboard/none:" + counts);
    checks.Expect(!desktop.RemoveHook(987654), "removing an unknown handle fails");
}

// The tray icon's hidden window in this process (other programs may have theirs).
HWND OwnTrayWindow() {
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, dexlane::win32::TrayIcon::kWindowClass, nullptr))) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId()) return window;
    }
    return nullptr;
}

void CheckShell(Desktop& desktop, Checks& checks, const std::string& folder) {
    checks.Expect(!desktop.DesktopFolder().empty(), "desktop folder", desktop.DesktopFolder());
    const std::string link = dexlane::JoinPath(folder, "Shortcut to a.dxln.lnk");
    const dexlane::ShellLink shellLink{.targetPath = dexlane::JoinPath(folder, "a.dxln"),
                                       .workingFolder = folder,
                                       .showCommand = SW_SHOWNOACTIVATE};
    checks.Expect(desktop.CreateShortcut(link, shellLink) &&
                      desktop.Files().FileExists(link),
                  "shortcut file created");
    desktop.NotifyShellItemCreated(link);
    checks.Expect(!desktop.ShellOpen(dexlane::JoinPath(folder, "no such file.htm")),
                  "opening a missing file fails");
    const auto shellWindows = desktop.OpenShellWindows();
    std::printf("shell windows: %s\n",
                shellWindows ? (std::to_string(shellWindows->Count()) + " items").c_str() : "unavailable");
    std::vector<dexlane::TrayEvent> trayEvents;
    const bool tray = desktop.AddTrayIcon("Dexlane", [&](dexlane::TrayEvent e) { trayEvents.push_back(e); });
    std::printf("tray icon added: %s\n", tray ? "yes" : "no");
    // What the shell sends for mouse actions on the icon, to the icon's hidden window,
    // and its broadcast of a new taskbar.
    HWND hidden = OwnTrayWindow();
    for (const UINT action : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP})
        PostMessageA(hidden, dexlane::win32::TrayIcon::kCallbackMessage, 1, action);
    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    desktop.PumpMessages();
    using dexlane::TrayEvent;
    checks.Expect(trayEvents == std::vector<TrayEvent>{TrayEvent::LeftButtonUp, TrayEvent::LeftDoubleClick,
                                                       TrayEvent::RightButtonUp, TrayEvent::ShellRestarted},
                  "tray icon actions and a new taskbar reach the handler",
                  std::to_string(trayEvents.size()) + " events");
    desktop.RemoveTrayIcon();
    (void)desktop.Files().DeleteFileAt(link);  // tidying up: the prefix is thrown away
}

// Another copy of the program holds a tray icon until it is ended.
int HoldTrayIcon(Desktop& desktop, dexlane::win32::MessageLoop& loop) {
    desktop.AddTrayIcon("Dexlane", [](dexlane::TrayEvent) {});
    const dexlane::Tick start = desktop.TickCount();
    SetTimer(nullptr, 0, 100, nullptr);
    loop.RunUntil([&] { return dexlane::TicksBetween(start, desktop.TickCount()) > 20000; });
    return 0;
}

// The icon of another copy that is about to be ended is removed through its process.
void CheckOtherTrayIcon(dexlane::win32::Win32Desktop& desktop, Checks& checks) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION holder{};
    std::string command = "\"" + desktop.ProgramFolder() + "\\desktop_smoke.exe\" tray-holder";
    if (!checks.Expect(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                      &startup, &holder),
                       "a copy holding a tray icon started"))
        return;
    bool removed = false;
    for (int i = 0; i < 100 && !removed; ++i) {
        removed = desktop.RemoveTrayIconOfProcess(holder.dwProcessId);
        if (!removed) Sleep(50);
    }
    checks.Expect(removed, "the other copy's tray icon removed");
    checks.Expect(!desktop.RemoveTrayIconOfProcess(holder.dwProcessId), "removing it again finds no icon");
    checks.Expect(!desktop.RemoveTrayIconOfProcess(GetCurrentProcessId()), "our own icon is not another's");
    desktop.EndProcess(holder.dwProcessId);
    WaitForSingleObject(holder.hProcess, 5000);
    CloseHandle(holder.hThread);
    CloseHandle(holder.hProcess);
}

int System(dexlane::win32::Win32Desktop& desktop, Checks& checks) {
    const std::vector<std::string> expected = {"system", "two words", "plain"};
    checks.Expect(desktop.CommandLineArguments() == expected,
                  "command-line arguments, quoted one kept whole");
    checks.Expect(desktop.CommandLineText() == "system \"two words\" plain", "command-line text as given",
                  desktop.CommandLineText());
    const std::string folder =
        desktop.ExpandEnvironment("%TEMP%\\dexlane smoke " + std::to_string(GetCurrentProcessId()));
    CheckFiles(desktop.Files(), checks, folder);
    CheckSettingsAndEnvironment(desktop, checks, folder);
    CheckSystem(desktop, checks);
    CheckProcessEnd(desktop, checks);
    CheckHookLifecycle(desktop, checks);
    CheckShell(desktop, checks, folder);
    CheckOtherTrayIcon(desktop, checks);
    (void)desktop.Files().DeleteFileAt(dexlane::JoinPath(folder, "SETTINGS.INI"));
    RemoveDirectoryA(folder.c_str());
    return checks.ExitCode();
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: desktop_smoke windows | hooks X1 Y1 X2 Y2 | inject | pause | system \"two words\" plain\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string step = argv[1];
    dexlane::win32::MessageLoop loop;
    dexlane::win32::Win32Desktop desktop(loop);
    Checks checks;
    if (step == "windows") return Windows(desktop, checks);
    if (step == "inject") return Inject(desktop, loop, checks);
    if (step == "pause") return Pauses(desktop, checks);
    if (step == "system") return System(desktop, checks);
    if (step == "tray-holder") return HoldTrayIcon(desktop, loop);
    if (step == "hooks" && argc == 6) {
        const Point first{std::atoi(argv[2]), std::atoi(argv[3])};
        const Point second{std::atoi(argv[4]), std::atoi(argv[5])};
        return Hooks(desktop, checks, first, second);
    }
    return Usage();
}
