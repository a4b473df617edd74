// The screen record after the last event: written and read back, found from
// the end of the file, skipped by a reader that follows only the format's
// first rule, and refused when it is damaged.
#include "workspace/closing_screen_record.h"

#include <gtest/gtest.h>

#include "workspace/memory_streams.h"
#include "workspace/workspace_reader.h"
#include "workspace/workspace_walk.h"
#include "workspace/workspace_writer.h"
#include "workspace_test_bytes.h"

namespace dexlane {
namespace {

namespace tb = testbytes;

const std::string kTwoMonitors = tb::Screens(
    {{0, 0, 1920, 1080, 0, 0, 1920, 1040, 96, true}, {-1280, 0, 0, 1024, -1280, 0, 0, 1024, 144, false}},
    {{1, "文档 - Notepad", "Notepad", 1508, 650, 1892, 892, "notepad.exe"}});

std::optional<ScreenRecord> Closing(const std::string& bytes) {
    MemoryInputStream in(bytes);
    return ReadClosingScreenRecord(in);
}

std::string RecordedFile() {
    return tb::Header() + tb::Window(1, "?? - Notepad", "Notepad", 1500, 600, 300, 400) + tb::LockKeys(false, false) +
           tb::Mouse(1, 1600, 700, 1, 10) + tb::Mouse(1, 1600, 700, 2, 0) + tb::Key(1, 65, 0, 5) + kTwoMonitors;
}

TEST(ClosingScreenRecordTest, TheWriterAndTheReaderAgreeOnEveryField) {
    const ScreenRecord expected{
        {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96, true}, {{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, 144, false}},
        {{1, "文档 - Notepad", "Notepad", {1508, 650, 1892, 892}, "notepad.exe"}}};
    MemoryOutputStream out;
    ASSERT_TRUE(WriteScreenRecord(out, expected));
    EXPECT_EQ(out.Bytes(), kTwoMonitors);
    EXPECT_EQ(Closing(RecordedFile()), expected);
}

// A reader that knows only that the events end at the first record that is no
// input event plays every event of such a file and ends quietly there.
TEST(ClosingScreenRecordTest, AReaderThatFollowsOnlyTheFirstRuleStopsQuietlyAtIt) {
    const std::string file = RecordedFile();
    MemoryInputStream in(file);
    WorkspaceReader reader(in);
    ASSERT_EQ(reader.ReadLong(), -100);
    ASSERT_EQ(reader.ReadLong(), 3);
    std::optional<std::int32_t> kind = reader.ReadRecordKind();
    while (kind == 200) {
        ASSERT_TRUE(reader.ReadWindowRecordBody());
        kind = reader.ReadRecordKind();
    }
    ASSERT_EQ(kind, 250);
    ASSERT_TRUE(reader.ReadLockKeyBody());
    int events = 0;
    for (kind = reader.ReadRecordKind(); kind == 300; kind = reader.ReadRecordKind()) {
        ASSERT_TRUE(reader.ReadEvent());
        ++events;
    }
    EXPECT_EQ(events, 3);
    EXPECT_EQ(kind, 400) << "the stream ends at the screen record";
}

TEST(ClosingScreenRecordTest, TheWalkTakesItAsTheLastRecordOfTheFile) {
    struct Collect : WorkspaceVisitor {
        void OnEvent(const InputEvent&, std::uint64_t) override { ++events; }
        void OnScreens(const ScreenRecord& record, std::uint64_t) override { screens = record; }
        int events = 0;
        std::optional<ScreenRecord> screens;
    };
    struct Case {
        const char* name;
        std::string bytes;
        WalkEnd end;
        bool screens;
    };
    const Case cases[] = {
        {"after the events", RecordedFile(), WalkEnd::Complete, true},
        {"with a record after it", RecordedFile() + tb::Key(1, 65, 1, 0), WalkEnd::UnexpectedRecord, true},
        {"cut short", RecordedFile().substr(0, RecordedFile().size() - 3), WalkEnd::Truncated, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryInputStream in(c.bytes);
        Collect visitor;
        EXPECT_EQ(WalkWorkspace(in, visitor).end, c.end);
        EXPECT_EQ(visitor.events, 3);
        EXPECT_EQ(visitor.screens.has_value(), c.screens);
    }
}

TEST(ClosingScreenRecordTest, OnlyAWholeWellFormedRecordAtTheVeryEndIsTaken) {
    const std::string events = tb::Header() + tb::LockKeys(false, false) + tb::Key(1, 65, 0, 5);
    const std::string oneMonitor = tb::Screens({{0, 0, 800, 600, 0, 0, 800, 570, 96, true}}, {});
    std::string wrongInnerSize = oneMonitor;
    wrongInnerSize[4] = static_cast<char>(wrongInnerSize[4] + 4);
    const std::string longCaption(100000, 'x');  // larger than what is read from the end at first
    const std::string large =
        tb::Screens({{0, 0, 800, 600, 0, 0, 800, 570, 96, true}}, {{1, longCaption, "C", 0, 0, 1, 1, "a.exe"}});
    struct Case {
        const char* name;
        std::string bytes;
        bool found;
    };
    const Case cases[] = {
        {"a file without it", events, false},
        {"an empty file", "", false},
        {"one monitor, no window", events + oneMonitor, true},
        {"a record larger than the first read from the end", events + large, true},
        {"sizes that disagree", events + wrongInnerSize, false},
        {"no monitor", events + tb::Screens({}, {}), false},
        {"a caption that is not UTF-8", events + tb::Screens({{0, 0, 8, 6, 0, 0, 8, 6, 96, true}},
                                                               {{1, "\xE9t\xE9", "C", 0, 0, 1, 1, ""}}),
         false},
        {"followed by another record", events + oneMonitor + tb::Key(1, 65, 1, 0), false},
        {"a last Long larger than the file", events + tb::Long(0x7FFFFFFF), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Closing(c.bytes).has_value(), c.found);
    }
}

}  // namespace
}  // namespace dexlane
