#include "platform/win32/hook_thread.h"

#include <algorithm>
#include <future>
#include <system_error>

#include "platform/win32/handles.h"
#include "platform/win32/seen_window.h"

namespace dexlane::win32 {
namespace {

// A thread message carrying a std::packaged_task<void()>* to run on the hook thread.
constexpr UINT kRunTask = WM_APP + 1;

// A low-level hook procedure receives no context pointer; the hook thread
// publishes its owner here for the procedures, which only ever run on it.
thread_local HookThread* hookThreadOwner = nullptr;

// The mouse input that goes to the window under the pointer: every button and the wheels.
bool ConcernsAWindow(WPARAM message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_XBUTTONDOWN:
        case WM_XBUTTONUP:
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
            return true;
        default:
            return false;
    }
}

}  // namespace

HookThread::HookThread(Sink sink) : sink_(std::move(sink)) {}

HookThread::~HookThread() {
    RemoveAll();
}

bool HookThread::Start() {
    const KernelHandle started{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    if (!started) return false;
    DWORD threadId = 0;
    try {
        thread_ = std::thread([this, &threadId, event = started.Get()] { Run(&threadId, event); });
    } catch (const std::system_error&) {
        return false;
    }
    WaitForSingleObject(started.Get(), INFINITE);
    threadId_ = threadId;
    return true;
}

void HookThread::Run(DWORD* threadId, HANDLE started) {
    hookThreadOwner = this;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    ticksPerMicrosecond_ = static_cast<double>(frequency.QuadPart) / 1e6;
    callMicroseconds_.clear();
    callMicroseconds_.reserve(kTimedCalls);
    nextCallSlot_ = 0;
    MSG message;
    PeekMessageA(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // creates the message queue
    // Input waits for this thread: let it run before ordinary work.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    *threadId = GetCurrentThreadId();
    SetEvent(started);
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == kRunTask && message.hwnd == nullptr) {
            (*reinterpret_cast<std::packaged_task<void()>*>(message.lParam))();
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    hookThreadOwner = nullptr;
}

bool HookThread::RunOnThread(const std::function<void()>& work) {
    std::packaged_task<void()> task(work);
    auto done = task.get_future();
    // The queue holds only our own tasks, so a full one drains soon.
    while (!PostThreadMessageA(threadId_, kRunTask, 0, reinterpret_cast<LPARAM>(&task))) {
        if (GetLastError() != ERROR_NOT_ENOUGH_QUOTA) return false;  // the thread has ended
        Sleep(1);
    }
    done.wait();
    return true;
}

bool HookThread::ChangeOnThread(const std::function<bool()>& change) {
    bool changed = false;
    bool idle = false;
    const bool reached = RunOnThread([&] {
        changed = change();
        idle = installations_.empty();
        if (idle) PostQuitMessage(0);
    });
    // A thread that could not be reached has ended already.
    if ((idle || !reached) && thread_.joinable()) thread_.join();
    return changed;
}

HookHandle HookThread::Install(HookKind kind) {
    if (!Running() && !Start()) return 0;
    const HookHandle handle = nextHandle_;
    if (!ChangeOnThread([&] { return AddInstallation(kind, handle); })) return 0;
    ++nextHandle_;
    return handle;
}

bool HookThread::Remove(HookHandle hook) {
    return Running() && ChangeOnThread([&] { return RemoveInstallation(hook); });
}

void HookThread::RemoveAll() {
    if (!Running()) return;
    ChangeOnThread([&] {
        while (!installations_.empty()) RemoveInstallation(installations_.back().handle);
        return true;
    });
}

bool HookThread::AddInstallation(HookKind kind, HookHandle handle) {
    HookOwner& system = SystemHook(kind);
    if (!system) {
        const bool mouse = kind == HookKind::Mouse;
        system.Reset(SetWindowsHookExA(mouse ? WH_MOUSE_LL : WH_KEYBOARD_LL, mouse ? MouseProc : KeyboardProc,
                                       GetModuleHandleA(nullptr), 0));
        if (!system) return false;
    }
    installations_.push_back({handle, kind});
    return true;
}

bool HookThread::RemoveInstallation(HookHandle handle) {
    const auto found = std::ranges::find(installations_, handle, &Installation::handle);
    if (found == installations_.end()) return false;
    const HookKind kind = found->kind;
    installations_.erase(found);
    const bool kindInUse = std::ranges::any_of(
        installations_, [kind](const Installation& installation) { return installation.kind == kind; });
    if (!kindInUse) SystemHook(kind).Reset();
    return true;
}

std::vector<double> HookThread::CallMicroseconds() {
    std::vector<double> durations;
    if (!Running()) return durations;
    RunOnThread([&] {
        const std::size_t count = callMicroseconds_.size();
        for (std::size_t i = 0; i < count; ++i)
            durations.push_back(callMicroseconds_[(nextCallSlot_ + i) % count]);
    });
    return durations;
}

void HookThread::NoteCallTime(LARGE_INTEGER start) {
    LARGE_INTEGER end;
    QueryPerformanceCounter(&end);
    const auto microseconds =
        static_cast<float>(static_cast<double>(end.QuadPart - start.QuadPart) / ticksPerMicrosecond_);
    if (callMicroseconds_.size() < kTimedCalls) {
        callMicroseconds_.push_back(microseconds);
    } else {
        callMicroseconds_[nextCallSlot_] = microseconds;
    }
    nextCallSlot_ = (nextCallSlot_ + 1) % kTimedCalls;
}

// As in the system's hook chain, the installation made last hears of an input first.
void HookThread::FanOut(HookKind kind, const std::variant<MouseHookEvent, KeyboardHookEvent>& event) {
    for (auto installation = installations_.rbegin(); installation != installations_.rend(); ++installation)
        if (installation->kind == kind) sink_({installation->handle, event});
}

void HookThread::OnMouse(WPARAM message, const MSLLHOOKSTRUCT& data) {
    MouseHookEvent event;
    event.code = HC_ACTION;
    event.message = static_cast<std::uint32_t>(message);
    event.pt = {data.pt.x, data.pt.y};
    event.mouseData = data.mouseData;
    event.flags = data.flags;
    event.time = GetTickCount();
    event.systemTime = data.time;
    // Only a button or wheel action is tied to the window under the pointer; a
    // move is recorded without a window. The system holds the input until we
    // return, so the window is seen as it was before the input.
    if (ConcernsAWindow(message)) {
        const HWND window = WindowFromPoint(data.pt);
        event.windowAtPoint = FromHwnd(window);
        event.seen = SeeRootOf(window);
    }
    FanOut(HookKind::Mouse, event);
}

void HookThread::OnKeyboard(const KBDLLHOOKSTRUCT& data) {
    KeyboardHookEvent event;
    event.code = HC_ACTION;
    event.vkCode = data.vkCode;
    event.scanCode = data.scanCode;
    event.flags = data.flags;
    event.time = GetTickCount();
    event.systemTime = data.time;
    const HWND foreground = GetForegroundWindow();
    event.foregroundWindow = FromHwnd(foreground);
    event.seen = SeeRootOf(foreground);
    FanOut(HookKind::Keyboard, event);
}

LRESULT CALLBACK HookThread::MouseProc(int code, WPARAM wParam, LPARAM lParam) {
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (code == HC_ACTION && hookThreadOwner)
        hookThreadOwner->OnMouse(wParam, *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam));
    const LRESULT result = CallNextHookEx(nullptr, code, wParam, lParam);
    if (code == HC_ACTION && hookThreadOwner) hookThreadOwner->NoteCallTime(start);
    return result;
}

LRESULT CALLBACK HookThread::KeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (code == HC_ACTION && hookThreadOwner)
        hookThreadOwner->OnKeyboard(*reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam));
    const LRESULT result = CallNextHookEx(nullptr, code, wParam, lParam);
    if (code == HC_ACTION && hookThreadOwner) hookThreadOwner->NoteCallTime(start);
    return result;
}

}  // namespace dexlane::win32
