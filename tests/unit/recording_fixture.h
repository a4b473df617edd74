// A recording on the simulated desktop, started and stopped as the recording
// control does it, and an independent encoder of the event records that the
// temporary recording file must hold.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/app_state.h"
#include "base/classic_main_window.h"
#include "base/own_windows.h"
#include "platform/filesystem.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "platform/ui.h"
#include "recording/event_recorder.h"
#include "recording/input_hooks.h"

namespace dexlane::recording_test {

// Little-endian bytes of event records, written out field by field.
class Records {
public:
    Records& Mouse(std::int32_t windowId, std::int32_t x, std::int32_t y, std::int32_t left,
                   std::int32_t middle, std::int32_t right, std::int32_t delta) {
        Long(300).Short(1).Long(windowId).Long(x).Long(y).Long(left).Long(middle).Long(right).Long(delta);
        return *this;
    }
    Records& Key(std::int32_t windowId, std::int32_t keyCode, std::int32_t keyUp, std::int32_t delta) {
        Long(300).Short(2).Long(windowId).Long(keyCode).Long(keyUp).Long(0).Long(delta);
        return *this;
    }
    // A wheel or X button, stored as a keyboard event: the point in KeyCode,
    // KeyUp 0, the action's letter and the amount above it in KeyExtra.
    Records& Pointer(std::int32_t windowId, char action, Point at, std::int32_t amount, std::int32_t delta) {
        const auto point = static_cast<std::int32_t>(static_cast<std::uint32_t>(at.y) << 16 |
                                                     (static_cast<std::uint32_t>(at.x) & 0xFFFF));
        const auto extra = static_cast<std::int32_t>(static_cast<std::uint32_t>(amount) << 8 |
                                                     static_cast<unsigned char>(action));
        Long(300).Short(2).Long(windowId).Long(point).Long(0).Long(extra).Long(delta);
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    Records& Long(std::int32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xFF));
        return *this;
    }
    Records& Short(std::int16_t value) {
        bytes_.push_back(static_cast<char>(value & 0xFF));
        bytes_.push_back(static_cast<char>((static_cast<std::uint16_t>(value) >> 8) & 0xFF));
        return *this;
    }
    std::string bytes_;
};

// Readable form of record bytes for failure messages: one record per line.
inline std::string DescribeRecords(const std::string& bytes) {
    std::size_t at = 0;
    const auto take = [&](std::size_t size) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        at += size;
        return size == 2 ? static_cast<std::int32_t>(static_cast<std::int16_t>(value))
                         : static_cast<std::int32_t>(value);
    };
    std::string text;
    while (bytes.size() - at >= 6) {
        const std::int32_t kind = take(4);
        const std::int32_t type = take(2);
        const std::size_t fields = type == 1 ? 7 : type == 2 ? 5 : 0;
        if (kind != 300 || fields == 0 || bytes.size() - at < fields * 4) break;
        text += type == 1 ? "mouse" : "key";
        for (std::size_t i = 0; i < fields; ++i) text += " " + std::to_string(take(4));
        text += "\n";
    }
    if (at < bytes.size()) text += "+" + std::to_string(bytes.size() - at) + " bytes\n";
    return text;
}

// Counts how often the program processes its messages: the recording keeps the
// interface alive at fixed points of every input it handles.
class PumpCountingDesktop : public sim::SimDesktop {
public:
    void PumpMessages() override {
        ++pumps;
        SimDesktop::PumpMessages();
    }
    int pumps = 0;
};

class RecordingTest : public ::testing::Test {
protected:
    static constexpr const char* kRecordingFilePath = "C:\\Program Files\\Dexlane\\TempZAD.tuvo";

    RecordingTest() { desktop.SetProgramFolder("C:\\Program Files\\Dexlane"); }

    // The start steps of a recording: open the empty file, reset the recorder,
    // take the lock keys, install the keyboard and then the mouse hook.
    void StartRecording() {
        recordingFile_ = desktop.Files().OpenWrite(kRecordingFilePath, WriteMode::Truncate);
        ASSERT_NE(recordingFile_, nullptr);
        startTick = desktop.Now();
        recorder.BeginRecording(*recordingFile_, startTick);
        state.PlaybackActive = false;
        hooks.CaptureLockKeyStates();
        hooks.InstallKeyboardHook();
        hooks.InstallMouseHook();
    }

    // The stop steps; returns the bytes of the recording file.
    std::string StopWindowForm() {
        hooks.RemoveMouseHook();
        hooks.RemoveKeyboardHook();
        recorder.EndRecording();
        // The tests of a failing disk close a file that failed: what it kept is read below.
        if (recordingFile_) (void)recordingFile_->Close();
        return ReadAllBytes(desktop.Files(), kRecordingFilePath).value_or("(no file)");
    }

    // A top-level application window, in front.
    WindowHandle OpenWindow(const std::string& caption, const std::string& className = "Notepad",
                            Rect rect = {100, 100, 500, 400}) {
        return desktop.CreateTopLevelWindow({.caption = caption, .className = className, .rect = rect});
    }
    static Point Inside(Rect rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }
    Point Inside(WindowHandle window) { return Inside(desktop.WindowRect(window)); }

    PumpCountingDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    ClassicMainWindow classic{toolkit};
    ui::Form stopWindow{toolkit, "StopWindow", "", 2000, 1000};
    OwnWindows own{&classic, nullptr, &stopWindow};
    AppState state;
    EventRecorder recorder{desktop, own};
    InputHooks hooks{desktop, state, recorder, [this] { return classic.mnuRecordMouseMove.Checked(); }};
    Tick startTick = 0;

private:
    std::unique_ptr<OutputStream> recordingFile_;
};

// Compares readable forms first (a clear diff), then the bytes themselves.
#define EXPECT_RECORDS(actual, expected)                                      \
    do {                                                                      \
        const std::string actualBytes = (actual);                             \
        const std::string expectedBytes = (expected).Bytes();                 \
        EXPECT_EQ(::dexlane::recording_test::DescribeRecords(actualBytes),    \
                  ::dexlane::recording_test::DescribeRecords(expectedBytes)); \
        EXPECT_EQ(actualBytes.size(), expectedBytes.size());                  \
        EXPECT_TRUE(actualBytes == expectedBytes) << "the bytes differ";      \
    } while (false)

}  // namespace dexlane::recording_test
