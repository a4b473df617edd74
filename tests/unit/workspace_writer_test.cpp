#include "workspace/workspace_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "workspace/memory_streams.h"
#include "workspace_test_bytes.h"

namespace dexlane {
namespace {

namespace tb = testbytes;

TEST(WorkspaceWriter, WritesEachRecordInItsExactLayout) {
    MemoryOutputStream out;
    ASSERT_TRUE(WriteEvent(out, MouseEventRecord{-10, 640, -5, 0, 0, 0, 16}));
    EXPECT_EQ(out.Bytes(), tb::Long(300) + tb::Short(1) + tb::Longs({-10, 640, -5, 0, 0, 0, 16}));
    EXPECT_EQ(out.Bytes().size(), kMouseEventSize);

    MemoryOutputStream key;
    ASSERT_TRUE(WriteEvent(key, KeyboardEventRecord{3, 0x41, 1, 0, 250}));
    EXPECT_EQ(key.Bytes(), tb::Long(300) + tb::Short(2) + tb::Longs({3, 0x41, 1, 0, 250}));
    EXPECT_EQ(key.Bytes().size(), kKeyboardEventSize);

    MemoryOutputStream unknown;
    ASSERT_TRUE(WriteEvent(unknown, UnknownEventRecord{-2}));
    EXPECT_EQ(unknown.Bytes(), tb::Long(300) + tb::Short(-2));
    EXPECT_EQ(unknown.Bytes().size(), kUnknownEventSize);

    MemoryOutputStream lock;
    ASSERT_TRUE(WriteLockKeyRecord(lock, true, false));
    EXPECT_EQ(lock.Bytes(), tb::Longs({250, 1, 0}));

    MemoryOutputStream header;
    ASSERT_TRUE(WriteVersionHeader(header));
    EXPECT_EQ(header.Bytes(), tb::Longs({-100, 3}));

    MemoryOutputStream password;
    ASSERT_TRUE(WritePasswordRecord(password, "\x83"));
    EXPECT_EQ(password.Bytes(), tb::Longs({100, 1}) + "\x83");
}

TEST(WorkspaceWriter, WindowRecordPutsHeightBeforeWidthAndEachLengthBeforeItsText) {
    const WindowRecord window{2, "Caption", "Cls", -8, 12, 480, 640, true, true};
    MemoryOutputStream out;
    ASSERT_TRUE(WriteWindowRecord(out, window));
    EXPECT_EQ(out.Bytes(),
              tb::Longs({200, 2, 7}) + "Caption" + tb::Long(3) + "Cls" + tb::Longs({-8, 12, 480, 640, 1, 1}));
}

TEST(WorkspaceWriter, EmptyCaptionIsFollowedDirectlyByTheClassName) {
    MemoryOutputStream out;
    ASSERT_TRUE(WriteWindowRecord(out, WindowRecord{1, "", "Notepad", 0, 0, 1, 1, false, false}));
    EXPECT_EQ(out.Bytes().substr(8, 8), tb::Long(0) + tb::Long(7));
    EXPECT_EQ(out.Bytes().substr(16, 7), "Notepad");
}

TEST(WorkspaceWriter, TextBytesAreWrittenUnchanged) {
    // Windows-1252 bytes, including those above 127 and a NUL, go out as they are.
    const std::string caption("Caf\xE9 \x80\0x", 7);
    MemoryOutputStream out;
    ASSERT_TRUE(WriteWindowRecord(out, WindowRecord{1, caption, "C", 0, 0, 0, 0, false, false}));
    EXPECT_EQ(out.Bytes().substr(12, caption.size()), caption);
}

// What the save writes for a recording: header, windows, lock keys, events.
std::string SaveRecording(std::span<const WindowRecord> windows, std::span<const MouseEventRecord> events) {
    MemoryOutputStream out;
    EXPECT_TRUE(WriteVersionHeader(out));
    EXPECT_TRUE(WriteWindowRecords(out, windows));
    EXPECT_TRUE(WriteLockKeyRecord(out, false, true));
    for (const auto& e : events) EXPECT_TRUE(WriteEvent(out, e));
    return out.Bytes();
}

TEST(WorkspaceWriter, RecordingWithoutWindowsOrEventsIsTwentyBytes) {
    EXPECT_EQ(SaveRecording({}, {}), tb::Header() + tb::LockKeys(false, true));
}

TEST(WorkspaceWriter, OneClickInOneWindowIs153Bytes) {
    const std::array windows{
        WindowRecord{1, "Untitled - Notepad", "Notepad", 100, 80, 400, 600, false, false}};
    ASSERT_EQ(windows[0].WindowCaption.size(), 18u);
    const std::array events{MouseEventRecord{1, 300, 200, kButtonPressed, 0, 0, 900},
                            MouseEventRecord{1, 300, 200, kButtonReleased, 0, 0, 120}};
    const std::string file = SaveRecording(windows, events);
    EXPECT_EQ(file.size(), 153u);
    EXPECT_EQ(file, tb::Header() + tb::Window(1, "Untitled - Notepad", "Notepad", 100, 80, 400, 600) +
                        tb::LockKeys(false, true) + tb::Mouse(1, 300, 200, 1, 900) +
                        tb::Mouse(1, 300, 200, 2, 120));
}

TEST(WorkspaceWriter, WindowRecordsComeFromATableThroughAProjection) {
    // The recorder's table holds more than the record; only the record is written.
    struct Entry {
        std::uint64_t handle;
        WindowRecord record;
        int captionReads;
    };
    std::vector<Entry> table{{0xABC, {1, "One", "A", 0, 0, 0, 0, false, false}, 1},
                             {0xDEF, {2, "Two", "B", 0, 0, 0, 0, false, true}, 2},
                             {0x123, {3, "Unused", "C", 0, 0, 0, 0, false, false}, 0}};
    MemoryOutputStream out;
    ASSERT_TRUE(WriteWindowRecords(out, std::span(table).first(2), &Entry::record));
    MemoryOutputStream expected;
    ASSERT_TRUE(WriteWindowRecord(expected, table[0].record));
    ASSERT_TRUE(WriteWindowRecord(expected, table[1].record));
    EXPECT_EQ(out.Bytes(), expected.Bytes());
}

TEST(WorkspaceWriter, RefusedWriteIsReportedByEveryWriter) {
    const WindowRecord window{1, "Caption", "Class", 0, 0, 0, 0, false, false};
    const std::array windows{window, window};
    // Room for the header only: everything after it must report the failure.
    const std::vector<std::pair<const char*, std::function<bool(OutputStream&)>>> writers{
        {"mouse",
         [](OutputStream& o) {
             return WriteEvent(o, MouseEventRecord{-10, 0, 0, 0, 0, 0, 0});
         }},
        {"keyboard",
         [](OutputStream& o) {
             return WriteEvent(o, KeyboardEventRecord{1, 65, 0, 0, 0});
         }},
        {"unknown event", [](OutputStream& o) { return WriteEvent(o, UnknownEventRecord{7}); }},
        {"lock keys", [](OutputStream& o) { return WriteLockKeyRecord(o, false, false); }},
        {"password", [](OutputStream& o) { return WritePasswordRecord(o, "abc"); }},
        {"window", [&](OutputStream& o) { return WriteWindowRecord(o, window); }},
        {"window table", [&](OutputStream& o) { return WriteWindowRecords(o, windows); }},
    };
    for (const auto& [name, write] : writers) {
        MemoryOutputStream out(kVersionHeaderSize);
        ASSERT_TRUE(WriteVersionHeader(out)) << name;
        EXPECT_FALSE(write(out)) << name;
        EXPECT_EQ(out.Bytes().size(), kVersionHeaderSize) << name << ": nothing of a refused record is kept";
    }
}

}  // namespace
}  // namespace dexlane
