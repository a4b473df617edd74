#include "workspace_check.h"

#include <algorithm>

#include "workspace/workspace_walk.h"

namespace dexlane::dxln {

namespace {

bool IsButtonAction(std::int32_t value) {
    return value >= kButtonNoAction && value <= kButtonReleased;
}

// The recorder measures a pause between two inputs; one beyond a day (the
// largest Long is 24.8 days) is no pause anyone recorded, and the playback
// would wait it out.
constexpr std::int32_t kLongestPlausiblePauseMs = 24 * 60 * 60 * 1000;

class Checker : public WorkspaceVisitor {
public:
    void OnPassword(const PasswordRecord& record, std::uint64_t offset) override {
        if (record.ScrambledPassword.empty()) Note(offset, "password record with an empty password");
        ++records_;
    }

    void OnWindow(const WindowRecord& record, std::uint64_t offset) override {
        ++windows_;
        ++records_;
        if (record.WindowCounter != windows_) {
            Note(offset, "window record numbered " + std::to_string(record.WindowCounter) + " where " +
                             std::to_string(windows_) + " is due");
        }
    }

    void OnLockKeys(const LockKeyRecord&, std::uint64_t) override {
        lockKeysSeen_ = true;
        ++records_;
    }

    void OnEvent(const InputEvent& event, std::uint64_t offset) override {
        BeforeEvent(offset);
        std::visit(Overload{[&](const MouseEventRecord& e) { CheckMouse(e, offset); },
                            [&](const KeyboardEventRecord& e) { CheckKey(e, offset); },
                            [&](const PointerEventRecord& e) { CheckPointer(e, offset); },
                            [&](const UnknownEventRecord& e) {
                                Note(offset, "event of unknown type " + std::to_string(e.EventType) +
                                                 ", which the playback skips,");
                            }},
                   event);
    }

    // The recorder writes one monitor entry per monitor, one of them primary,
    // and one window entry per window record, in their order.
    void OnScreens(const ScreenRecord& record, std::uint64_t offset) override {
        if (events_ == 0) CheckLockKeys(offset);
        const auto primaries = std::count_if(record.monitors.begin(), record.monitors.end(),
                                             [](const Monitor& m) { return m.primary; });
        if (primaries != 1) Note(offset, "screen record with " + std::to_string(primaries) + " primary monitors");
        for (const Monitor& m : record.monitors) {
            if (m.rect.right <= m.rect.left || m.rect.bottom <= m.rect.top || m.dpi <= 0)
                Note(offset, "screen record with a monitor of no size or DPI");
        }
        if (record.windows.size() != static_cast<std::size_t>(windows_)) {
            Note(offset, "screen record describing " + std::to_string(record.windows.size()) + " windows, but the file records " +
                             std::to_string(windows_));
        }
        for (std::size_t i = 0; i < record.windows.size(); ++i) {
            if (record.windows[i].WindowCounter != static_cast<std::int32_t>(i + 1))
                Note(offset, "screen record whose window " + std::to_string(i + 1) + " is numbered " +
                                 std::to_string(record.windows[i].WindowCounter));
        }
    }

    // The lock-key record must stand before the events, or end a file without events.
    void AtEnd(std::uint64_t fileSize) {
        if (records_ > 0 || fileSize > 0) CheckLockKeys(fileSize);
    }

    const std::optional<FileProblem>& First() const { return first_; }

    // Keeps the problem that stands first in the file.
    void Note(std::uint64_t offset, std::string description) {
        if (first_ && first_->offset <= offset) return;
        first_ = FileProblem{offset, std::move(description) + " at offset " + std::to_string(offset)};
    }

private:
    void CheckMouse(const MouseEventRecord& e, std::uint64_t offset) {
        CheckPause(e.delta, offset);
        const bool special = e.WindowId == kWindowIdTaskButton || e.WindowId == kWindowIdShell ||
                             e.WindowId == kWindowIdDesktop || e.WindowId == kWindowIdMouseMove;
        if (!special && !IsRecordedWindow(e.WindowId)) Note(offset, UnknownWindow("mouse", e.WindowId));
        if (!IsButtonAction(e.LeftButton) || !IsButtonAction(e.MiddleButton) ||
            !IsButtonAction(e.RightButton)) {
            Note(offset, "mouse event with a button action other than 0, 1 or 2");
        }
        const int actions = (e.LeftButton != 0) + (e.MiddleButton != 0) + (e.RightButton != 0);
        if (actions > 1) Note(offset, "mouse event with more than one button action");
        if (e.WindowId == kWindowIdMouseMove && actions > 0) Note(offset, "mouse move with a button action");
    }

    void CheckKey(const KeyboardEventRecord& e, std::uint64_t offset) {
        CheckPause(e.delta, offset);
        if (!IsRecordedWindow(e.WindowId)) Note(offset, UnknownWindow("keyboard", e.WindowId));
        if (e.KeyUp != 0 && e.KeyUp != 1) Note(offset, "keyboard event whose key-up flag is neither 0 nor 1");
    }

    void CheckPointer(const PointerEventRecord& e, std::uint64_t offset) {
        CheckPause(e.delta, offset);
        // Stored as a keyboard event: a reader that knows only keys plays it as one.
        const bool atShell = e.WindowId == kWindowIdShell || e.WindowId == kWindowIdDesktop;
        if (!atShell && !IsRecordedWindow(e.WindowId)) Note(offset, UnknownWindow("pointer", e.WindowId));
        const bool xButton =
            e.Action == PointerAction::XButtonPressed || e.Action == PointerAction::XButtonReleased;
        if (xButton && e.Amount != 1 && e.Amount != 2)
            Note(offset, "X button event for a button other than 1 or 2");
    }

    void BeforeEvent(std::uint64_t offset) {
        if (events_++ == 0) CheckLockKeys(offset);
    }

    void CheckPause(std::int32_t delta, std::uint64_t offset) {
        if (delta < 0) Note(offset, "event with a negative pause of " + std::to_string(delta) + " ms");
        if (delta > kLongestPlausiblePauseMs)
            Note(offset, "event with a pause of " + std::to_string(delta) + " ms, more than a day,");
    }

    void CheckLockKeys(std::uint64_t offset) {
        if (!lockKeysSeen_) Note(offset, "no lock-key record before the events");
        lockKeysSeen_ = true;  // report it once
    }

    bool IsRecordedWindow(std::int32_t id) const { return id >= 1 && id <= windows_; }

    std::string UnknownWindow(const char* kind, std::int32_t id) const {
        return std::string(kind) + " event for window " + std::to_string(id) + ", but the file records " +
               std::to_string(windows_) + " windows";
    }

    std::int32_t windows_ = 0;
    int records_ = 0;
    int events_ = 0;
    bool lockKeysSeen_ = false;
    std::optional<FileProblem> first_;
};

}  // namespace

std::optional<FileProblem> CheckWorkspace(InputStream& in) {
    Checker checker;
    const WalkResult walked = WalkWorkspace(in, checker);
    if (walked.end == WalkEnd::Complete) checker.AtEnd(walked.offset);
    if (walked.oddBooleanOffset) {
        checker.Note(*walked.oddBooleanOffset, "boolean field holding neither 0 nor 1");
    }
    // A problem inside the records comes before the point where the walk stopped.
    if (checker.First()) return checker.First();
    if (walked.end != WalkEnd::Complete) return FileProblem{walked.offset, walked.problem};
    return std::nullopt;
}

}  // namespace dexlane::dxln
