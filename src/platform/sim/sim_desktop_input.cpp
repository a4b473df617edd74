// The clock, the message loop, the hooks and the input paths of SimDesktop.
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/sim/sim_desktop.h"

namespace dexlane::sim {

namespace {

// A loop whose actions keep scheduling new work for the same instant would
// never let the clock move; treat that as a broken test rather than hang.
constexpr int kMaxRoundsWithoutProgress = 100000;

constexpr std::uint32_t kRightWindowsKey = 0x5C;
constexpr std::size_t kClassNameChars = 100;  // what the backends' class-name buffers hold
constexpr std::uint32_t kLlkhfExtended = 0x01, kLlkhfAltDown = 0x20;

std::uint32_t ButtonKey(std::uint32_t message) {
    switch (message) {
        case wm::LButtonDown:
        case wm::LButtonUp:
            return vk::LButton;
        case wm::RButtonDown:
        case wm::RButtonUp:
            return vk::RButton;
        case wm::MButtonDown:
        case wm::MButtonUp:
            return vk::MButton;
        default:
            return 0;
    }
}

// As on Win32: the buttons and the wheels go to the window under the pointer; a move to none.
bool ConcernsAWindow(std::uint32_t message) {
    return ButtonKey(message) != 0 || message == wm::XButtonDown || message == wm::XButtonUp ||
           message == wm::MouseWheel || message == wm::MouseHWheel;
}

bool IsButtonDown(std::uint32_t message) {
    return message == wm::LButtonDown || message == wm::RButtonDown || message == wm::MButtonDown ||
           message == wm::XButtonDown;
}

}  // namespace

// ===== Clock and message loop =====

void SimDesktop::KeepHistory(bool keep) {
    keepHistory_ = keep;
    timeline_.SetEnabled(keep);
}

void SimDesktop::SetTick(Tick start) {
    if (clock_.Elapsed() != 0) throw std::logic_error("SetTick: the clock has already run");
    clock_ = SimClock(start);
    lastInputTime_ = start;
}

void SimDesktop::At(Tick when, std::function<void()> action) {
    queue_.Add(clock_.ElapsedAt(when), std::move(action));
}

void SimDesktop::After(std::uint32_t milliseconds, std::function<void()> action) {
    queue_.Add(clock_.Elapsed() + milliseconds, std::move(action));
}

void SimDesktop::AdvanceTo(Tick when) {
    AdvanceToElapsed(clock_.ElapsedAt(when));
}

void SimDesktop::AdvanceBy(std::uint32_t milliseconds) {
    AdvanceToElapsed(clock_.Elapsed() + milliseconds);
}

void SimDesktop::AdvanceToElapsed(std::int64_t target) {
    int rounds = 0;
    for (;;) {
        PumpMessages();
        const std::int64_t next = NextDue();
        if (next <= clock_.Elapsed()) {
            // Work that arrived during the pump for this very instant.
            if (++rounds > kMaxRoundsWithoutProgress)
                throw std::logic_error("AdvanceTo: scripted actions keep rescheduling themselves");
            continue;
        }
        rounds = 0;
        if (next > target) break;
        AdvanceClockBy(next - clock_.Elapsed());
    }
    if (target > clock_.Elapsed()) AdvanceClockBy(target - clock_.Elapsed());
    PumpMessages();
}

std::int64_t SimDesktop::NextDue() const {
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    std::int64_t due = 0;
    if (queue_.EarliestDue(due)) next = due;
    for (const auto& input : timedChanges_) next = std::min(next, input.due);
    return next;
}

void SimDesktop::Pause(std::uint32_t milliseconds) {
    Record(EntryKind::Pause, 0, {milliseconds});
    // As on the real desktop, a typed ESC that a keyboard hook hears, or
    // EndPauses, ends the pause at once; the clock stands at its time.
    if (PauseInterrupted()) return;
    const std::int64_t target = clock_.Elapsed() + milliseconds;
    ApplyDueChanges(target, [this] { return PauseInterrupted(); });
    if (!PauseInterrupted()) clock_.AdvanceTo(target);
}

void SimDesktop::PauseMicroseconds(std::int64_t microseconds) {
    if (microseconds > 0) Pause(static_cast<std::uint32_t>((microseconds + 500) / 1000));
}

bool SimDesktop::PauseUntil(std::uint32_t milliseconds, const std::function<bool()>& done) {
    const std::int64_t start = clock_.Elapsed(), target = start + milliseconds;
    const auto changeDue = [&] {
        return std::any_of(timedChanges_.begin(), timedChanges_.end(),
                           [&](const TimedChange& change) { return change.due <= target; });
    };
    // Nothing changes meanwhile: the whole pause, as Pause itself would make it.
    if (PauseInterrupted() || !changeDue()) {
        Pause(milliseconds);
        return done();
    }
    const Tick startTick = clock_.Now();
    bool held = false;
    while (!held && !PauseInterrupted() && changeDue()) {
        const auto next = std::min_element(timedChanges_.begin(), timedChanges_.end(),
                                           [](const auto& a, const auto& b) { return a.due < b.due; });
        ApplyDueChanges(next->due, [this] { return PauseInterrupted(); });
        held = done();
    }
    if (!held && !PauseInterrupted()) {
        clock_.AdvanceTo(target);
        held = done();
    }
    timeline_.Record(startTick, EntryKind::Pause, 0, {clock_.Elapsed() - start});
    return held;
}

void SimDesktop::AdvanceClockBy(std::int64_t milliseconds) {
    const std::int64_t target = clock_.Elapsed() + milliseconds;
    ApplyDueChanges(target);
    clock_.AdvanceTo(target);
}

void SimDesktop::ChangeAt(Tick when, std::function<void()> change) {
    timedChanges_.push_back({clock_.ElapsedAt(when), changeOrder_++, std::move(change)});
}

void SimDesktop::ChangeAfter(std::uint32_t milliseconds, std::function<void()> change) {
    timedChanges_.push_back({clock_.Elapsed() + milliseconds, changeOrder_++, std::move(change)});
}

void SimDesktop::ApplyDueChanges(std::int64_t upTo, const std::function<bool()>& stop) {
    for (;;) {
        const auto next = std::min_element(
            timedChanges_.begin(), timedChanges_.end(),
            [](const auto& a, const auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
        if (next == timedChanges_.end() || next->due > upTo) return;
        const auto apply = std::move(next->apply);
        clock_.AdvanceTo(next->due);
        timedChanges_.erase(next);
        struct ChangeScope {  // restored even when a test's change throws
            bool& flag;
            bool outer;
            ~ChangeScope() { flag = outer; }
        } scope{inChange_, inChange_};
        inChange_ = true;
        apply();
        if (stop && stop()) return;
    }
}

void SimDesktop::PumpMessages() {
    ApplyDueChanges(clock_.Elapsed());
    // Only what arrived before this call: a nested pump handles later arrivals.
    const std::uint64_t arrivedBefore = queue_.NextSequence();
    while (auto item = queue_.TakeDue(clock_.Elapsed(), arrivedBefore)) item();
}

void SimDesktop::RunIdleLoop() {
    // Input made by a change waits for the program's next pump.
    if (!inChange_) PumpMessages();
}

// ===== Hooks =====

HookHandle SimDesktop::InstallMouseHook(MouseHookProc procedure) {
    const HookHandle handle = failHooks_ ? 0 : nextHook_++;
    Record(EntryKind::InstallHook, 0, {static_cast<std::int64_t>(handle)}, "WH_MOUSE_LL");
    if (handle != 0) hooks_[handle] = {true, std::move(procedure), nullptr};
    return handle;
}

HookHandle SimDesktop::InstallKeyboardHook(KeyboardHookProc procedure) {
    escapeTyped_ = false;
    const HookHandle handle = failHooks_ ? 0 : nextHook_++;
    Record(EntryKind::InstallHook, 0, {static_cast<std::int64_t>(handle)}, "WH_KEYBOARD_LL");
    if (handle != 0) hooks_[handle] = {false, nullptr, std::move(procedure)};
    return handle;
}

HookHandle SimDesktop::InstallWindowCreationHook(WindowCreationProc procedure) {
    const HookHandle handle = failHooks_ ? 0 : nextHook_++;
    Record(EntryKind::InstallHook, 0, {static_cast<std::int64_t>(handle)}, "WH_CALLWNDPROC");
    if (handle != 0) creationHooks_[handle] = std::move(procedure);
    return handle;
}

bool SimDesktop::RemoveHook(HookHandle hook) {
    const bool removed = hooks_.erase(hook) > 0 || creationHooks_.erase(hook) > 0;
    if (InstalledKeyboardHooks() == 0) escapeTyped_ = false;
    Record(EntryKind::RemoveHook, 0, {static_cast<std::int64_t>(hook), removed ? 1 : 0});
    return removed;
}

std::size_t SimDesktop::InstalledMouseHooks() const {
    return static_cast<std::size_t>(
        std::count_if(hooks_.begin(), hooks_.end(), [](const auto& h) { return h.second.mouse; }));
}

std::size_t SimDesktop::InstalledKeyboardHooks() const {
    return hooks_.size() - InstalledMouseHooks();
}

std::vector<HookHandle> SimDesktop::HooksOf(bool mouse) const {
    // The most recently installed hook is called first, as in the system's chain.
    std::vector<HookHandle> handles;
    for (auto it = hooks_.rbegin(); it != hooks_.rend(); ++it)
        if (it->second.mouse == mouse) handles.push_back(it->first);
    return handles;
}

void SimDesktop::QueueKeyboardEvent(const KeyboardHookEvent& event) {
    QueueHookCall(false, [event](const Hook& hook) {
        const auto procedure = hook.keyboardProc;  // the call may remove the hook
        procedure(event);
    });
}

void SimDesktop::QueueMouseEvent(const MouseHookEvent& event) {
    QueueHookCall(true, [event](const Hook& hook) {
        const auto procedure = hook.mouseProc;
        procedure(event);
    });
}

void SimDesktop::QueueHookCall(bool mouse, std::function<void(const Hook&)> call) {
    // Hooks installed after the input happened never see it.
    const std::uint64_t sequence = queue_.NextSequence();
    queuedHookCalls_.insert(sequence);
    queue_.Add(clock_.Elapsed(), [this, sequence, call = std::move(call), hooks = HooksOf(mouse)] {
        queuedHookCalls_.erase(sequence);
        for (const auto handle : hooks) {
            const auto it = hooks_.find(handle);
            if (it != hooks_.end()) call(it->second);
        }
    });
}

std::size_t SimDesktop::DeliverQueuedHookEvents() {
    const std::set<std::uint64_t> waiting = queuedHookCalls_;
    std::size_t delivered = 0;
    for (const std::uint64_t sequence : waiting) {
        if (auto call = queue_.TakeDueSequence(clock_.Elapsed(), sequence)) {
            call();
            ++delivered;
        }
    }
    return delivered;
}

// ===== Input =====

std::uint32_t SimDesktop::ScanCodeOf(std::uint32_t virtualKey) {
    return ScanCodeFor(virtualKey);
}

void SimDesktop::KeyInput(std::uint32_t vk, std::uint32_t scan, bool up, bool extended, bool injected) {
    lastInputTime_ = clock_.Now();
    const WindowHandle foreground = windows_.Foreground();
    if (foreground != 0 && keepHistory_) {
        const bool shift = keys_.Held(vk::Shift) || keys_.Held(0xA0) || keys_.Held(0xA1);
        const char character = up ? 0 : CharacterOf(vk, shift, keys_.Toggled(vk::Capital));
        arrivedKeys_[foreground].push_back({vk, up, injected, character});
    }
    const bool windowsKey = keys_.Held(vk::LWin) || keys_.Held(kRightWindowsKey);
    if (up)
        keys_.Release(vk);
    else
        keys_.Press(vk);
    KeyboardHookEvent event;
    event.vkCode = vk;
    event.scanCode = scan;
    event.flags = (extended ? kLlkhfExtended : 0u) |
                  (keys_.Held(vk::Menu) && vk != vk::Menu ? kLlkhfAltDown : 0u) |
                  (injected ? llkhf::Injected : 0u) | (up ? llkhf::Up : 0u);
    event.time = clock_.Now();
    event.systemTime = event.time;
    event.foregroundWindow = foreground;
    event.seen = SeeRootOf(foreground);
    if (vk == vk::Escape && !injected && InstalledKeyboardHooks() > 0) escapeTyped_ = true;
    QueueKeyboardEvent(event);
    // The shell acts on its hot key after the hooks have seen the key.
    if (!up && vk == 'M' && windowsKey) queue_.Add(clock_.Elapsed(), [this] { ShowDesktopNow(); });
    if (!injected) RunIdleLoop();  // the user's input finds the program idle; injected input waits
}

void SimDesktop::MouseInput(std::uint32_t message, Point pt, std::uint32_t mouseData, bool injected) {
    lastInputTime_ = clock_.Now();
    cursor_ = pt;
    if (const auto key = ButtonKey(message)) {
        if (IsButtonDown(message))
            keys_.Press(key);
        else
            keys_.Release(key);
    }
    MouseHookEvent event;
    event.message = message;
    event.pt = pt;
    event.mouseData = mouseData;
    event.flags = injected ? llmhf::Injected : 0u;
    event.time = clock_.Now();
    event.systemTime = event.time;
    if (ConcernsAWindow(message)) {
        event.windowAtPoint = windows_.AtPoint(pt);
        event.seen = SeeRootOf(event.windowAtPoint);
    }
    QueueMouseEvent(event);
    if (IsButtonDown(message)) ActivateUnder(pt);
}

SeenWindow SimDesktop::SeeRootOf(WindowHandle window) {
    SeenWindow seen;
    const WindowHandle root = windows_.Root(window);
    const SimWindow* state = windows_.Find(root);
    if (state == nullptr) return seen;
    seen.root = root;
    seen.className = state->details.className.substr(0, kClassNameChars - 1);
    seen.caption = state->details.caption;
    seen.unicodeClassName = AnsiToUtf8(state->details.className);
    seen.unicodeCaption = UnicodeCaption(root);
    seen.rect = windows_.CurrentRect(root);
    return seen;
}

void SimDesktop::ActivateUnder(Point pt) {
    const WindowHandle root = windows_.Root(windows_.AtPoint(pt));
    if (root == 0) return;
    windows_.Raise(root);
    windows_.SetForeground(root);
}

void SimDesktop::ShowDesktopNow() {
    Record(EntryKind::ShowDesktop);
    WindowHandle desktopWindow = 0;
    for (const auto window : windows_.ZOrder()) {
        SimWindow& state = *windows_.Find(window);
        if (state.details.bottomMost) desktopWindow = window;
        if (state.details.visible && !state.details.topmost && !state.details.bottomMost)
            state.details.minimized = true;
    }
    windows_.SetForeground(desktopWindow);
}

bool SimDesktop::SendKeyboardInput(std::uint16_t virtualKey, std::uint16_t scanCode, std::uint32_t flags) {
    Record(EntryKind::SendInput, 0, {virtualKey, scanCode, flags});
    ChargeInput();
    if (inputDesktop_ != InputDesktop::Own || RunsWithHigherRights(windows_.Foreground())) return false;
    KeyInput(virtualKey, scanCode, (flags & keyeventf::KeyUp) != 0, (flags & keyeventf::ExtendedKey) != 0,
             true);
    return true;
}

void SimDesktop::LegacyKeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) {
    Record(EntryKind::KeybdEvent, 0, {virtualKey, scanCode, flags});
    ChargeInput();
    KeyInput(virtualKey, scanCode, (flags & keyeventf::KeyUp) != 0, (flags & keyeventf::ExtendedKey) != 0,
             true);
}

bool SimDesktop::LegacyMouseEvent(std::uint32_t flags, std::int32_t x, std::int32_t y) {
    Record(EntryKind::MouseEvent, 0, {flags, x, y});
    ChargeInput();
    if (inputDesktop_ != InputDesktop::Own || RunsWithHigherRights(windows_.AtPoint(cursor_))) return false;
    if (flags & mouseeventf::Move) {
        Point to = cursor_;
        if (flags & mouseeventf::Absolute) {  // 0..65535 across the screen
            to = {static_cast<std::int32_t>(std::int64_t{x} * kScreenWidth / 65536),
                  static_cast<std::int32_t>(std::int64_t{y} * kScreenHeight / 65536)};
        } else {
            to = {cursor_.x + x, cursor_.y + y};
        }
        to = {std::clamp(to.x, 0, kScreenWidth - 1), std::clamp(to.y, 0, kScreenHeight - 1)};
        MouseInput(wm::MouseMove, to, 0, true);
    }
    // The flags name physical buttons; with swapped buttons the system reports
    // the other logical button.
    const bool swapped = SystemMetric(sm::SwapButton) != 0;
    struct Action {
        std::uint32_t flag, message, swappedMessage;
    };
    static constexpr Action kActions[] = {
        {mouseeventf::LeftDown, wm::LButtonDown, wm::RButtonDown},
        {mouseeventf::LeftUp, wm::LButtonUp, wm::RButtonUp},
        {mouseeventf::RightDown, wm::RButtonDown, wm::LButtonDown},
        {mouseeventf::RightUp, wm::RButtonUp, wm::LButtonUp},
        {mouseeventf::MiddleDown, wm::MButtonDown, wm::MButtonDown},
        {mouseeventf::MiddleUp, wm::MButtonUp, wm::MButtonUp},
    };
    for (const auto& action : kActions)
        if (flags & action.flag)
            MouseInput(swapped ? action.swappedMessage : action.message, cursor_, 0, true);
    return true;
}

bool SimDesktop::MouseDataEvent(std::uint32_t flags, std::uint32_t data) {
    Record(EntryKind::MouseEvent, 0, {flags, data});
    ChargeInput();
    if (RunsWithHigherRights(windows_.AtPoint(cursor_))) return false;
    struct Action {
        std::uint32_t flag, message;
    };
    static constexpr Action kActions[] = {
        {mouseeventf::Wheel, wm::MouseWheel},
        {mouseeventf::HorizontalWheel, wm::MouseHWheel},
        {mouseeventf::XDown, wm::XButtonDown},
        {mouseeventf::XUp, wm::XButtonUp},
    };
    // The hook reports the amount or the button in the high word of mouseData.
    for (const auto& action : kActions)
        if (flags & action.flag) MouseInput(action.message, cursor_, data << 16, true);
    return true;
}

bool SimDesktop::SetCursorPosition(Point pt) {
    Record(EntryKind::SetCursorPos, 0, {pt.x, pt.y});
    ChargeInput();
    const Point to{std::clamp(pt.x, 0, kScreenWidth - 1), std::clamp(pt.y, 0, kScreenHeight - 1)};
    MouseInput(wm::MouseMove, to, 0, true);
    return true;
}

Point SimDesktop::CursorPosition() {
    return cursor_;
}

std::int16_t SimDesktop::KeyState(std::int32_t virtualKey) {
    ApplyDueChanges(clock_.Elapsed());
    return keys_.KeyState(virtualKey);
}

std::int16_t SimDesktop::AsyncKeyState(std::int32_t virtualKey) {
    ++asyncKeyStateAsks_[virtualKey];
    ApplyDueChanges(clock_.Elapsed());
    return keys_.AsyncKeyState(virtualKey);
}

std::size_t SimDesktop::AsyncKeyStateAsks(std::int32_t virtualKey) const {
    const auto it = asyncKeyStateAsks_.find(virtualKey);
    return it == asyncKeyStateAsks_.end() ? 0 : it->second;
}

// ===== The user's input =====

void SimDesktop::UserKeyDown(std::uint32_t vk) {
    Record(EntryKind::UserInput, 0, {vk, 0}, "KeyDown");
    KeyInput(vk, ScanCodeFor(vk), false, false, false);
}

void SimDesktop::UserKeyUp(std::uint32_t vk) {
    Record(EntryKind::UserInput, 0, {vk, 1}, "KeyUp");
    KeyInput(vk, ScanCodeFor(vk), true, false, false);
}

void SimDesktop::UserTypeKey(std::uint32_t vk) {
    UserKeyDown(vk);
    UserKeyUp(vk);
}

void SimDesktop::UserTypeText(const std::string& text) {
    for (const char character : text) {
        std::uint32_t key = 0;
        bool shift = false;
        if (!KeyFor(character, key, shift))
            throw std::logic_error(std::string("UserTypeText: no key types '") + character + "'");
        if (shift) UserKeyDown(vk::Shift);
        UserTypeKey(key);
        if (shift) UserKeyUp(vk::Shift);
    }
}

void SimDesktop::HoldKey(std::uint32_t vk, Tick from, Tick to) {
    ChangeAt(from, [this, vk] { UserKeyDown(vk); });
    ChangeAt(to, [this, vk] { UserKeyUp(vk); });
}

void SimDesktop::UserMoveMouse(Point pt) {
    Record(EntryKind::UserInput, 0, {wm::MouseMove, pt.x, pt.y}, "Mouse");
    MouseInput(wm::MouseMove, pt, 0, false);
    RunIdleLoop();
}

void SimDesktop::UserMouseButton(std::uint32_t message, Point pt) {
    Record(EntryKind::UserInput, 0, {message, pt.x, pt.y}, "Mouse");
    MouseInput(message, pt, 0, false);
    RunIdleLoop();
}

void SimDesktop::UserClick(Point pt) {
    UserMouseButton(wm::LButtonDown, pt);
    UserMouseButton(wm::LButtonUp, pt);
}

void SimDesktop::UserWheel(std::int16_t delta, Point pt) {
    Record(EntryKind::UserInput, 0, {wm::MouseWheel, pt.x, pt.y}, "Mouse");
    MouseInput(wm::MouseWheel, pt, static_cast<std::uint32_t>(static_cast<std::uint16_t>(delta)) << 16,
               false);
    RunIdleLoop();
}

void SimDesktop::UserXButton(bool down, std::uint16_t button, Point pt) {
    const std::uint32_t message = down ? wm::XButtonDown : wm::XButtonUp;
    Record(EntryKind::UserInput, 0, {message, pt.x, pt.y}, "Mouse");
    MouseInput(message, pt, static_cast<std::uint32_t>(button) << 16, false);
    RunIdleLoop();
}

}  // namespace dexlane::sim
