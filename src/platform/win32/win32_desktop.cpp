#include "platform/win32/win32_desktop.h"

#include <algorithm>

#include "platform/win32/performance_clock.h"
#include "platform/win32/precise_pause.h"
#include "platform/win32/text_conversion.h"

namespace dexlane::win32 {
namespace {

constexpr UINT kHookEventsQueued = WM_APP + 1;

// A look into the queue costs a round trip to the window system (some 50
// microseconds under Wine, more after a SetCursorPos, whose X events it then
// takes in), and a playback pumps several times per input.
// Within this time of finding the queue empty a pump is left out: whatever
// arrived meanwhile is handled at most this much later.
constexpr std::int64_t kEmptyQueueMicroseconds = 5000;

}  // namespace

Win32Desktop::Win32Desktop(MessageLoop& loop)
    : loop_(loop),
      tray_(trayWindow_.Handle()),
      hooks_([this](QueuedHookEvent event) { Enqueue(std::move(event)); }) {
    window_.On(kHookEventsQueued, [this](WPARAM, LPARAM) { DeliverHookEvent(); });
    window_.On(kBringToFront, [](WPARAM, LPARAM lParam) {
        HWND window = reinterpret_cast<HWND>(lParam);
        if (IsWindowVisible(window)) SetForegroundWindow(window);
    });
    trayWindow_.On(TrayIcon::kCallbackMessage, [this](WPARAM, LPARAM lParam) { tray_.OnCallback(lParam); });
    trayWindow_.On(RegisterWindowMessageA("TaskbarCreated"), [this](WPARAM, LPARAM) { tray_.OnShellRestarted(); });
    // The program ends before the answer returns: Windows may end the
    // process as soon as it has it.
    trayWindow_.On(WM_ENDSESSION, [this](WPARAM ending, LPARAM) {
        if (ending && endRequestHandler_) endRequestHandler_();
    });
    trayWindow_.Answer(WM_QUERYENDSESSION, [this](WPARAM, LPARAM) -> LRESULT {
        if (sessionEndQueryHandler_) sessionEndQueryHandler_();
        return TRUE;
    });
    trayWindow_.On(EndRequestMessage(), [this](WPARAM, LPARAM) {
        if (endRequestHandler_) endRequestHandler_();
    });
    KeepTimerResolutionWhenHidden();
}

UINT Win32Desktop::EndRequestMessage() {
    static const UINT message = RegisterWindowMessageW(L"DexlaneEndRequest");
    return message;
}

// On the hidden top-level window that answers the session's end: the system
// names the program by it in the list of programs that hold the end up.
void Win32Desktop::NameSessionEndDelay(const std::string& reason) {
    ShutdownBlockReasonCreate(trayWindow_.Handle(), Wide(reason).c_str());
}

void Win32Desktop::RemoveSessionEndDelay() {
    ShutdownBlockReasonDestroy(trayWindow_.Handle());
}

Win32Desktop::~Win32Desktop() {
    UnlockStartUp();
    hooks_.RemoveAll();
    tray_.Remove();
}

HookHandle Win32Desktop::Install(HookKind kind, HookProcedure procedure) {
    // Events cannot be delivered before the procedure is registered: delivery
    // happens only when this thread dispatches, and it is busy here.
    const HookHandle hook = hooks_.Install(kind);
    if (hook) procedures_[hook] = std::make_shared<const HookProcedure>(std::move(procedure));
    return hook;
}

HookHandle Win32Desktop::InstallMouseHook(MouseHookProc procedure) {
    return Install(HookKind::Mouse, std::move(procedure));
}

HookHandle Win32Desktop::InstallKeyboardHook(KeyboardHookProc procedure) {
    ResetEvent(escapeTyped_.Get());  // an ESC typed before this hook stops nothing
    return Install(HookKind::Keyboard, std::move(procedure));
}

HookHandle Win32Desktop::InstallWindowCreationHook(WindowCreationProc procedure) {
    return creationHooks_.Install(std::move(procedure));
}

bool Win32Desktop::RemoveHook(HookHandle hook) {
    if (creationHooks_.Remove(hook)) return true;
    if (!procedures_.erase(hook)) return false;
    hooks_.Remove(hook);  // once it returns, the hook thread queues nothing more for it
    queue_.Discard(hook);
    const bool keyboardHookLeft = std::ranges::any_of(procedures_, [](const auto& installed) {
        return std::holds_alternative<KeyboardHookProc>(*installed.second);
    });
    if (!keyboardHookLeft) ResetEvent(escapeTyped_.Get());
    return true;
}

void Win32Desktop::Enqueue(QueuedHookEvent event) {
    const auto* key = std::get_if<KeyboardHookEvent>(&event.event);
    if (key != nullptr && key->vkCode == vk::Escape && (key->flags & llkhf::Injected) == 0) SetEvent(escapeTyped_.Get());
    queue_.Push(std::move(event));
    RequestWakeUp();
}

// At most one wake-up waits in the message queue, so a burst of input while
// this thread pauses cannot flood it.
void Win32Desktop::RequestWakeUp() {
    if (wakeUpPosted_.exchange(true)) return;
    if (!PostMessageA(window_.Handle(), kHookEventsQueued, 0, 0))
        wakeUpPosted_ = false;  // the next event retries
}

void Win32Desktop::DeliverHookEvent() {
    wakeUpPosted_ = false;
    // Procedures that pump messages would otherwise nest once per queued
    // event, and a long queue would exhaust the stack. Beyond the limit the
    // events wait until the nested procedures return.
    if (nestedDeliveries_ >= kMaxNestedDeliveries) return;
    while (auto queued = queue_.Pop()) {
        // The next wake-up goes out before the procedure runs, so that the
        // procedure's own PumpMessages delivers the events behind this one.
        if (queue_.Size() > 0) RequestWakeUp();
        ++nestedDeliveries_;
        const bool delivered = Deliver(*queued);
        --nestedDeliveries_;
        if (delivered) break;
    }
    if (queue_.Size() > 0) RequestWakeUp();  // those held back at the limit
}

std::size_t Win32Desktop::DeliverQueuedHookEvents() {
    // Only as many as wait now: input that keeps coming must not hold this up.
    // Procedures that pump take further events nested, from the same queue
    // and in the same order.
    std::size_t delivered = 0;
    for (std::size_t waiting = queue_.Size(); waiting > 0; --waiting) {
        const auto queued = queue_.Pop();
        if (!queued) break;
        ++nestedDeliveries_;
        if (Deliver(*queued)) ++delivered;
        --nestedDeliveries_;
    }
    return delivered;
}

bool Win32Desktop::Deliver(const QueuedHookEvent& queued) {
    const auto found = procedures_.find(queued.hook);
    if (found == procedures_.end()) return false;
    const std::shared_ptr<const HookProcedure> procedure = found->second;
    if (const auto* mouse = std::get_if<MouseHookEvent>(&queued.event)) {
        if (const auto* call = std::get_if<MouseHookProc>(procedure.get())) (*call)(*mouse);
    } else if (const auto* key = std::get_if<KeyboardHookEvent>(&queued.event)) {
        if (const auto* call = std::get_if<KeyboardHookProc>(procedure.get())) (*call)(*key);
    }
    return true;
}

Tick Win32Desktop::TickCount() {
    return GetTickCount();
}

std::optional<Tick> Win32Desktop::LastInputTime() {
    LASTINPUTINFO info{};
    info.cbSize = sizeof(info);
    if (!GetLastInputInfo(&info)) return std::nullopt;
    return info.dwTime;
}

void Win32Desktop::Pause(std::uint32_t milliseconds) {
    PauseMicroseconds(std::int64_t{milliseconds} * 1000);
}

void Win32Desktop::PauseMicroseconds(std::int64_t microseconds) {
    const bool emptyBefore = emptyQueueAt_.has_value();
    const bool queued = pause_.Wait(microseconds, {escapeTyped_.Get(), pausesEnded_.Get()});
    // Nothing came while the pause waited: the queue is as empty as the last
    // look found it, and the input due now goes out before the next look.
    if (emptyBefore && !queued) emptyQueueAt_ = Microseconds();
}

// Set inside a message a Pause answers: the pause sees it once the message returns.
void Win32Desktop::EndPauses() {
    SetEvent(pausesEnded_.Get());
}

void Win32Desktop::AllowPauses() {
    ResetEvent(pausesEnded_.Get());
}

bool Win32Desktop::PauseInterrupted() {
    const HANDLE interrupts[] = {escapeTyped_.Get(), pausesEnded_.Get()};
    return WaitForMultipleObjects(2, interrupts, FALSE, 0) < WAIT_OBJECT_0 + 2;
}

void Win32Desktop::HoldFineTimer() {
    pause_.HoldFineTimer();
}

void Win32Desktop::ReleaseFineTimer() {
    pause_.ReleaseFineTimer();
}

std::int64_t Win32Desktop::Microseconds() {
    return PerformanceCounterMicroseconds();
}

void Win32Desktop::WriteDebugText(const std::string& text) {
    OutputDebugStringA((text + "\n").c_str());
}

void Win32Desktop::PumpMessages() {
    if (emptyQueueAt_ && Microseconds() - *emptyQueueAt_ < kEmptyQueueMicroseconds) return;
    emptyQueueAt_.reset();
    if (!loop_.PumpPending()) emptyQueueAt_ = Microseconds();
}

}  // namespace dexlane::win32
