// A fresh program on a fresh simulated desktop for the playback tests: the
// playback subsystem and its driver, the keyboard hook in its playback mode, a
// builder for workspace files, and the timeline of what the playback did, as
// short readable lines relative to the playback's start.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/app_state.h"
#include "base/own_windows.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "playback/playback.h"
#include "recording/event_recorder.h"
#include "recording/input_hooks.h"
#include "shell/hook_escape_watch.h"
#include "workspace/memory_streams.h"
#include "workspace/workspace_records.h"
#include "workspace/workspace_writer.h"

namespace dexlane::playback_testing {

// A workspace file, record by record, through the program's own writers.
class WorkspaceBuilder {
public:
    explicit WorkspaceBuilder(std::int32_t version = kFormatVersion3) {
        if (version != kFormatVersion2) {
            EXPECT_TRUE(WriteVersionHeader(sink_, version));
        }
    }
    WorkspaceBuilder& Password(const std::string& scrambled) {
        EXPECT_TRUE(WritePasswordRecord(sink_, scrambled));
        return *this;
    }
    WorkspaceBuilder& Window(const std::string& caption, const std::string& className,
                             Rect rect = {50, 60, 450, 360}) {
        WindowRecord record;
        record.WindowCounter = ++windowCount_;
        record.WindowCaption = caption;
        record.WindowClass = className;
        record.LeftX = rect.left;
        record.TopY = rect.top;
        record.Width = rect.Width();
        record.Height = rect.Height();
        return Window(record);
    }
    WorkspaceBuilder& Window(const WindowRecord& record) {
        EXPECT_TRUE(WriteWindowRecord(sink_, record));
        return *this;
    }
    WorkspaceBuilder& LockKeys(bool caps, bool num) {
        EXPECT_TRUE(WriteLockKeyRecord(sink_, caps, num));
        return *this;
    }
    WorkspaceBuilder& KeyDown(std::int32_t window, std::int32_t vk, std::int32_t delta,
                              std::int32_t extra = 0) {
        EXPECT_TRUE(WriteEvent(sink_, KeyboardEventRecord{window, vk, 0, extra, delta}));
        return *this;
    }
    WorkspaceBuilder& KeyUp(std::int32_t window, std::int32_t vk, std::int32_t delta) {
        EXPECT_TRUE(WriteEvent(sink_, KeyboardEventRecord{window, vk, 1, 0, delta}));
        return *this;
    }
    // Press and release, the release 0 ms later.
    WorkspaceBuilder& Key(std::int32_t window, std::int32_t vk, std::int32_t delta) {
        return KeyDown(window, vk, delta).KeyUp(window, vk, 0);
    }
    WorkspaceBuilder& Pointer(std::int32_t window, PointerAction action, Point pt, std::int32_t amount,
                              std::int32_t delta) {
        EXPECT_TRUE(WriteEvent(sink_, PointerEventRecord{window, action, pt.x, pt.y, amount, delta}));
        return *this;
    }
    WorkspaceBuilder& Mouse(std::int32_t window, Point pt, std::int32_t left, std::int32_t middle,
                            std::int32_t right, std::int32_t delta) {
        EXPECT_TRUE(WriteEvent(sink_, MouseEventRecord{window, pt.x, pt.y, left, middle, right, delta}));
        return *this;
    }
    WorkspaceBuilder& LeftDown(std::int32_t window, Point pt, std::int32_t delta) {
        return Mouse(window, pt, kButtonPressed, 0, 0, delta);
    }
    WorkspaceBuilder& LeftUp(std::int32_t window, Point pt, std::int32_t delta) {
        return Mouse(window, pt, kButtonReleased, 0, 0, delta);
    }
    WorkspaceBuilder& Move(Point pt, std::int32_t delta) {
        return Mouse(kWindowIdMouseMove, pt, 0, 0, 0, delta);
    }
    WorkspaceBuilder& Screens(const ScreenRecord& screens) {
        WriteScreenRecord(sink_, screens);
        return *this;
    }
    WorkspaceBuilder& Long(std::int32_t value) {
        sink_.Write(std::as_bytes(std::span(&value, 1)));
        return *this;
    }
    WorkspaceBuilder& Short(std::int16_t value) {
        sink_.Write(std::as_bytes(std::span(&value, 1)));
        return *this;
    }
    // Cuts the file short: everything written so far but its last count bytes.
    WorkspaceBuilder& CutLastBytes(std::size_t count) {
        cut_ += count;
        return *this;
    }
    std::string Bytes() const { return sink_.Bytes().substr(0, sink_.Bytes().size() - cut_); }

private:
    MemoryOutputStream sink_;
    std::size_t cut_ = 0;
    std::int32_t windowCount_ = 0;
};

// The user interface and run log around a playback, as the driver switches
// them: each call in order, the run-log stamps with their outcome.
class SurroundingsLog : public PlaybackWindows {
public:
    explicit SurroundingsLog(const AppState& state) : state_(state) {}

    bool PlayMouseMoves() const override { return playMouseMoves; }

    void ClearFileSelections() override { calls.push_back("ClearFileSelections"); }
    void DisableCloseButtons() override { calls.push_back("DisableCloseButtons"); }
    void EnableCloseCommands() override { calls.push_back("EnableCloseCommands"); }
    void DisableCloseCommands() override { calls.push_back("DisableCloseCommands"); }
    void FocusFileList(const ui::Form& ownWindow) override {
        calls.push_back("FocusFileList " + ownWindow.Name());
    }
    void DisableAfterPlaybackTimer() override { calls.push_back("DisableAfterPlaybackTimer"); }
    void ArmAfterPlaybackTimer() override { calls.push_back("ArmAfterPlaybackTimer"); }
    void HideStatusWindow() override { calls.push_back("HideStatusWindow"); }
    void ShowSettingUpStatus() override { calls.push_back("ShowSettingUpStatus"); }
    void ShowSuccessStatus() override { calls.push_back("ShowSuccessStatus"); }
    void ShowRun(std::int32_t run, std::int32_t of) override {
        runsShown.push_back(std::to_string(run) + " of " + std::to_string(of));
    }
    void ShowPlaying(const std::string& path) override { playing.push_back(path); }
    void RecordRun(const std::string& path, const std::string& failure) override {
        calls.push_back("RecordRun");
        if (!failure.empty()) failures.push_back(failure);
        runs.push_back(path + (state_.EscapePlay ? " Failed To Open" : " Complete"));
    }

    bool playMouseMoves = true;  // Options > "Play Mouse Move"
    std::vector<std::string> calls;
    std::vector<std::string> runs;
    std::vector<std::string> runsShown;  // "2 of 3"
    std::vector<std::string> playing;    // the files the tray tip named, "" when it went back
    std::vector<std::string> failures;   // what unattended runs left for the run log

private:
    const AppState& state_;
};

// The simulated desktop with a knob the playback tests need: something the
// rest of the desktop does while the program sits in a Pause (another
// application opening its window, the user switching windows).
class PlaybackDesktop : public sim::SimDesktop {
public:
    void Pause(std::uint32_t milliseconds) override {
        sim::SimDesktop::Pause(milliseconds);
        const auto due =
            std::find_if(duringPause_.begin(), duringPause_.end(),
                         [milliseconds](const auto& item) { return item.first == milliseconds; });
        if (due == duringPause_.end()) return;
        auto action = std::move(due->second);
        duringPause_.erase(due);
        action();
    }
    // Runs at the end of the first Pause of that length the program makes.
    void DuringPause(std::uint32_t milliseconds, std::function<void()> action) {
        duringPause_.emplace_back(milliseconds, std::move(action));
    }

    // A message handled at the count-th PumpMessages from now on (1 is the next).
    void PumpMessages() override {
        sim::SimDesktop::PumpMessages();
        ++pumps_;
        if (pumpsUntilAction_ == 0 || --pumpsUntilAction_ != 0) return;
        auto action = std::move(atPump_);
        action();
    }
    void AtPump(std::size_t count, std::function<void()> action) {
        pumpsUntilAction_ = count;
        atPump_ = std::move(action);
    }
    std::size_t Pumps() const { return pumps_; }

    // GetParent answers `owner` for `window`, whatever the window table says
    // (owner chains the simulation refuses to build, such as cycles).
    WindowHandle ParentOrOwner(WindowHandle window) override {
        const auto forced = forcedOwners_.find(window);
        return forced != forcedOwners_.end() ? forced->second : sim::SimDesktop::ParentOrOwner(window);
    }
    void ForceOwner(WindowHandle window, WindowHandle owner) { forcedOwners_[window] = owner; }

private:
    std::vector<std::pair<std::uint32_t, std::function<void()>>> duringPause_;
    std::size_t pumps_ = 0;
    std::size_t pumpsUntilAction_ = 0;
    std::function<void()> atPump_;
    std::map<WindowHandle, WindowHandle> forcedOwners_;
};

class PlaybackTest : public ::testing::Test {
protected:
    static constexpr const char* kPath = "C:\\Program Files\\Dexlane\\My Macros\\test.dxln";

    PlaybackTest() {
        EXPECT_EQ(desktop.SimFiles().CreateFolders("C:\\Program Files\\Dexlane\\My Macros"), FileStatus::Ok);
    }

    void Store(const WorkspaceBuilder& file) {
        ASSERT_EQ(WriteAllBytes(desktop.Files(), kPath, file.Bytes()), FileStatus::Ok);
    }

    sim::Application StartApp(const std::string& name, const std::string& caption,
                              const std::string& className, Rect rect = {200, 150, 600, 450}) {
        sim::Application app = desktop.StartApplication(
            "C:\\Apps\\" + name + ".exe", {.caption = caption, .className = className, .rect = rect});
        names_[app.window] = name;
        return app;
    }
    void Name(WindowHandle window, const std::string& name) { names_[window] = name; }

    // What the driver does before it calls the interpreter (without the password step).
    void PrepareAsDriver() {
        driver.ArmPlayback();
        driver.SetUpPlayback();
    }

    // Plays the file at path as the driver would and returns EscapePlay.
    bool Play(const std::string& path = kPath) {
        // A file that cannot be opened plays as an empty session: the interpreter says why.
        static_cast<void>(driver.OpenFile({.path = path}));
        PrepareAsDriver();
        MarkStart();
        driver.RunInterpreter();
        end_ = desktop.Log().Mark();
        driver.EndPlayback();
        return state.EscapePlay;
    }

    // Actions() lists what happens from here on, timed from now.
    void MarkStart() {
        start_ = desktop.Now();
        mark_ = desktop.Log().Mark();
        end_ = std::numeric_limits<std::size_t>::max();
    }

    // The program's acts on the desktop during the playback (or since MarkStart), one per line:
    // "<ms since start> <what> <values>".
    std::vector<std::string> Actions() const { return Actions(ActionKinds()); }
    std::vector<std::string> Actions(const std::vector<sim::EntryKind>& kinds) const {
        std::vector<std::string> lines;
        const std::vector<sim::TimelineEntry>& entries = desktop.Log().Entries();
        for (std::size_t i = mark_; i < std::min(end_, entries.size()); ++i) {
            const sim::TimelineEntry& entry = entries[i];
            if (std::find(kinds.begin(), kinds.end(), entry.kind) == kinds.end()) continue;
            lines.push_back(Describe(entry));
        }
        return lines;
    }
    static std::vector<sim::EntryKind> ActionKinds() {
        using K = sim::EntryKind;
        return {K::SetForegroundWindow, K::MoveWindow, K::SendMessage,  K::PostMessage, K::SendInput,
                K::KeybdEvent,          K::MouseEvent, K::SetCursorPos, K::Pause,       K::MessageBox};
    }

    std::string Describe(const sim::TimelineEntry& entry) const {
        using K = sim::EntryKind;
        std::ostringstream line;
        line << static_cast<std::uint32_t>(entry.time - start_) << ' ';
        const auto& n = entry.numbers;
        switch (entry.kind) {
            case K::Pause:
                line << "Pause " << n.at(0);
                break;
            case K::SetForegroundWindow:
                line << "Foreground " << NameOf(entry.window);
                break;
            case K::MoveWindow:
                line << "Move " << NameOf(entry.window) << ' ' << n.at(0) << ',' << n.at(1) << ' ' << n.at(2)
                     << 'x' << n.at(3);
                break;
            case K::SendMessage:
                line << "Send " << NameOf(entry.window) << ' ' << CommandName(n.at(1));
                break;
            case K::PostMessage:
                line << "Post " << NameOf(entry.window) << ' ' << CommandName(n.at(1));
                break;
            case K::SendInput:
                line << "Key " << KeyName(n.at(0)) << (n.at(2) & keyeventf::KeyUp ? " up" : " down");
                break;
            case K::KeybdEvent:
                line << "keybd " << KeyName(n.at(0)) << (n.at(2) & keyeventf::KeyUp ? " up" : " down");
                break;
            case K::MouseEvent:
                line << "Button " << ButtonName(n.at(0));
                if (n.size() == 2)
                    line << ' ' << static_cast<std::int32_t>(n.at(1));  // the amount or X button
                break;
            case K::SetCursorPos:
                line << "Cursor " << n.at(0) << ',' << n.at(1);
                break;
            case K::MessageBox:
                line << "MessageBox";
                break;
            case K::FineTimer:
                line << (n.at(0) ? "FineTimer held" : "FineTimer released");
                break;
            default:
                line << sim::KindName(entry.kind);
                break;
        }
        return line.str();
    }
    std::string NameOf(WindowHandle window) const {
        const auto found = names_.find(window);
        return found != names_.end() ? found->second : std::to_string(window);
    }
    static std::string CommandName(std::int64_t command) {
        switch (command) {
            case sc::Restore:
                return "Restore";
            case sc::Close:
                return "Close";
            default:
                return std::to_string(command);
        }
    }
    static std::string KeyName(std::int64_t vk) {
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
            return std::string(1, static_cast<char>(vk));
        switch (vk) {
            case vk::Return:
                return "Enter";
            case vk::Escape:
                return "Esc";
            case vk::Shift:
                return "Shift";
            case vk::Control:
                return "Ctrl";
            case vk::Capital:
                return "CapsLock";
            case vk::NumLock:
                return "NumLock";
            case vk::Down:
                return "Down";
            case vk::LWin:
                return "Win";
            default:
                return "vk" + std::to_string(vk);
        }
    }
    static std::string ButtonName(std::int64_t flags) {
        switch (flags) {
            case mouseeventf::LeftDown:
                return "LeftDown";
            case mouseeventf::LeftUp:
                return "LeftUp";
            case mouseeventf::RightDown:
                return "RightDown";
            case mouseeventf::RightUp:
                return "RightUp";
            case mouseeventf::MiddleDown:
                return "MiddleDown";
            case mouseeventf::MiddleUp:
                return "MiddleUp";
            case mouseeventf::Wheel:
                return "Wheel";
            case mouseeventf::HorizontalWheel:
                return "HorizontalWheel";
            case mouseeventf::XDown:
                return "XDown";
            case mouseeventf::XUp:
                return "XUp";
            default:
                return std::to_string(flags);
        }
    }

    const std::vector<sim::MessageBoxCall>& Messages() const { return toolkit.MessageBoxes(); }

    PlaybackDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    AppState state;
    ui::Form mainWindow{toolkit, "ClassicMainWindow", "Dexlane", 7080, 2790};  // the program's own
    OwnWindows ownWindows{&mainWindow};
    EventRecorder recorder{desktop, ownWindows};
    InputHooks hooks{desktop, state, recorder, [] { return true; }};
    HookEscapeWatch escapeWatch{hooks};
    SurroundingsLog surroundings{state};
    Playback playback{desktop, toolkit, state, ownWindows, escapeWatch, surroundings};
    PlaybackDriver& driver = playback.driver;

private:
    std::map<WindowHandle, std::string> names_;
    Tick start_ = 0;
    std::size_t mark_ = 0;
    std::size_t end_ = std::numeric_limits<std::size_t>::max();  // the end of the last playback
};

}  // namespace dexlane::playback_testing
