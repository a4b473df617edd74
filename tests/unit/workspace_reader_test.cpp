#include "workspace/workspace_reader.h"

#include <gtest/gtest.h>

#include <limits>

#include "workspace/memory_streams.h"
#include "workspace/workspace_writer.h"
#include "workspace_test_bytes.h"

namespace dexlane {
namespace {

namespace tb = testbytes;

// Counts the bytes asked for, to show that a bad length is refused before the
// reader reads (or allocates) anything for it.
class SpyInputStream : public MemoryInputStream {
public:
    using MemoryInputStream::MemoryInputStream;
    std::size_t Read(std::span<std::byte> buffer) override {
        requested += buffer.size();
        return MemoryInputStream::Read(buffer);
    }
    std::uint64_t requested = 0;
};

TEST(WorkspaceReader, ReadsEveryRecordBodyAfterItsKind) {
    const std::string bytes =
        tb::Password("\x83\x85") + tb::Window(1, "Doc - Editor", "Edit", -4, 7, 500, 700) +
        tb::LockKeys(true, false) + tb::Mouse(-8, 12, 34, 1, 56) + tb::Key(1, 0x0D, 1, 78);
    MemoryInputStream in(bytes);
    WorkspaceReader reader(in);

    EXPECT_EQ(reader.ReadRecordKind(), kPasswordRecordKind);
    EXPECT_EQ(reader.ReadPasswordBody(), PasswordRecord{"\x83\x85"});
    EXPECT_EQ(reader.ReadRecordKind(), kWindowRecordKind);
    EXPECT_EQ(reader.RecordOffset(), 10u);
    EXPECT_EQ(reader.ReadWindowRecordBody(),
              (WindowRecord{1, "Doc - Editor", "Edit", -4, 7, 500, 700, false, false}));
    EXPECT_EQ(reader.ReadRecordKind(), kLockKeyRecordKind);
    EXPECT_EQ(reader.ReadLockKeyBody(), (LockKeyRecord{true, false}));
    EXPECT_EQ(reader.ReadRecordKind(), kEventRecordKind);
    EXPECT_EQ(reader.ReadEvent(), InputEvent(MouseEventRecord{-8, 12, 34, 1, 0, 0, 56}));
    EXPECT_EQ(reader.EventType(), kMouseEventType);
    EXPECT_EQ(reader.ReadRecordKind(), kEventRecordKind);
    EXPECT_EQ(reader.ReadEvent(), InputEvent(KeyboardEventRecord{1, 0x0D, 1, 0, 78}));
    EXPECT_EQ(reader.EventType(), kKeyboardEventType);

    EXPECT_EQ(reader.State(), ReaderState::Reading);
    EXPECT_EQ(reader.ReadRecordKind(), std::nullopt);
    EXPECT_EQ(reader.State(), ReaderState::End);
    EXPECT_TRUE(reader.Problem().empty());
}

TEST(WorkspaceReader, PointerEventsAreKeyboardEventsThatAReaderOfKeysOnlySkipsKeepingThePause) {
    const PointerEventRecord wheel{
        .WindowId = 2, .Action = PointerAction::Wheel, .X = -5, .Y = 700, .Amount = -360, .delta = 250};
    MemoryOutputStream out;
    ASSERT_TRUE(WriteEvent(out, wheel));
    // What a reader that knows only mouse and keyboard events sees: a keystroke
    // (EventType 2) that is no release, so its pause is kept, and whose KeyExtra
    // is not 0, so no key is sent.
    const std::string& bytes = out.Bytes();
    ASSERT_EQ(bytes.size(), kKeyboardEventSize);
    const std::int32_t point = (700 << 16) | 0xFFFB;
    const std::int32_t extra = static_cast<std::int32_t>(static_cast<std::uint32_t>(-360) << 8 | 'W');
    EXPECT_EQ(bytes, tb::Long(300) + tb::Short(2) + tb::Longs({2, point, 0, extra, 250}));

    MemoryInputStream in(bytes);
    WorkspaceReader reader(in);
    EXPECT_EQ(reader.ReadRecordKind(), kEventRecordKind);
    EXPECT_EQ(reader.ReadEvent(), InputEvent(wheel));

    struct Case {
        const char* name;
        std::int32_t keyUp, keyExtra;
    };
    const Case keys[] = {
        {"a release", 1, 'W'}, {"an action of no pointer event", 0, 'Q'}, {"KeyExtra 1", 0, 1}};
    for (const Case& c : keys) {
        SCOPED_TRACE(c.name);
        const std::string key = tb::Long(300) + tb::Short(2) + tb::Longs({2, point, c.keyUp, c.keyExtra, 9});
        MemoryInputStream keyIn(key);
        WorkspaceReader keyReader(keyIn);
        keyReader.ReadRecordKind();
        EXPECT_EQ(keyReader.ReadEvent(), InputEvent(KeyboardEventRecord{2, point, c.keyUp, c.keyExtra, 9}));
    }
}

TEST(WorkspaceReader, BooleansReadAsNonZero) {
    const std::string bytes = tb::Longs({2, 5});
    MemoryInputStream in(bytes);
    WorkspaceReader reader(in);
    EXPECT_EQ(reader.ReadLockKeyBody(), (LockKeyRecord{true, true}));
}

TEST(WorkspaceReader, EndOfFileIsCleanOnlyAtARecordBoundary) {
    struct Case {
        const char* name;
        std::string bytes;
        bool readKind;  // read a RecordKind (boundary) rather than a field
        ReaderState expected;
    };
    const Case cases[] = {
        {"nothing left at a boundary", "", true, ReaderState::End},
        {"part of a kind", std::string("\x2C\x01", 2), true, ReaderState::Truncated},
        {"nothing left inside a record", "", false, ReaderState::Truncated},
        {"part of a field", std::string("\x01\x00\x00", 3), false, ReaderState::Truncated},
    };
    for (const auto& c : cases) {
        MemoryInputStream in(c.bytes);
        WorkspaceReader reader(in);
        const auto value = c.readKind ? reader.ReadRecordKind() : reader.ReadLong();
        EXPECT_EQ(value, std::nullopt) << c.name;
        EXPECT_EQ(reader.State(), c.expected) << c.name;
    }
}

TEST(WorkspaceReader, CutRecordIsNeverHandedOn) {
    // The EventType and the body after it.
    const std::string body = tb::Mouse(1, 2, 3, 1, 5).substr(4);
    for (std::size_t cut = 0; cut < body.size(); ++cut) {
        MemoryInputStream in(std::string_view(body).substr(0, cut));
        WorkspaceReader reader(in);
        EXPECT_EQ(reader.ReadEvent(), std::nullopt) << cut;
        EXPECT_EQ(reader.State(), ReaderState::Truncated) << cut;
        EXPECT_FALSE(reader.Problem().empty()) << cut;
    }
}

TEST(WorkspaceReader, StaysStoppedAfterDamageEvenWithBytesLeft) {
    const std::string bytes = tb::Longs({1, -1}) + tb::Key(1, 65, 0, 0);
    MemoryInputStream in(bytes);
    WorkspaceReader reader(in);
    EXPECT_EQ(reader.ReadWindowRecordBody(), std::nullopt);
    EXPECT_EQ(reader.ReadRecordKind(), std::nullopt);
    EXPECT_EQ(reader.ReadLong(), std::nullopt);
    EXPECT_EQ(reader.State(), ReaderState::Truncated);
}

TEST(WorkspaceReader, LengthPastTheEndIsRefusedBeforeReadingIt) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::string body;  // after the RecordKind
        bool password;
        std::uint64_t lengthOffset;
    };
    const Case cases[] = {
        {"caption length past the end", tb::Longs({1, kMax}) + "abc", false, 4},
        {"caption length one past the end", tb::Longs({1, 4}) + "abc", false, 4},
        {"negative caption length", tb::Longs({1, -1}) + "abc", false, 4},
        {"class length past the end", tb::Longs({1, 0, kMax}) + std::string(40, 'x'), false, 8},
        {"password length past the end", tb::Long(kMax) + "abc", true, 0},
        {"negative password length", tb::Long(std::numeric_limits<std::int32_t>::min()), true, 0},
    };
    for (const auto& c : cases) {
        SpyInputStream in(c.body);
        WorkspaceReader reader(in);
        const bool read =
            c.password ? reader.ReadPasswordBody().has_value() : reader.ReadWindowRecordBody().has_value();
        EXPECT_FALSE(read) << c.name;
        EXPECT_EQ(reader.State(), ReaderState::Truncated) << c.name;
        EXPECT_EQ(reader.ProblemOffset(), c.lengthOffset) << c.name;
        EXPECT_EQ(in.requested, c.lengthOffset + 4) << c.name << ": nothing read past the bad length";
    }
}

// A caption or class name longer than a window's can be is damage, even when
// the file holds that many bytes: it is refused before they are read.
TEST(WorkspaceReader, ACaptionOrClassNameLongerThanAnyWindowsIsDamage) {
    constexpr std::int32_t kLongest = WorkspaceReader::kLongestWindowText;
    struct Case {
        const char* name;
        std::string body;
        bool read;
        std::string problem;
    };
    const std::string longest(kLongest, 'c');
    const std::string tail = tb::Longs({0, 0, 10, 10, 0, 1});
    const Case cases[] = {
        {"the longest caption", tb::Longs({1, kLongest}) + longest + tb::Long(1) + "N" + tail, true, ""},
        {"a caption one longer", tb::Longs({1, kLongest + 1}) + longest + "c" + tb::Long(1) + "N" + tail, false,
         "caption length 65536 is longer than any window's caption (65535 characters)"},
        {"a class name one longer", tb::Longs({1, 1}) + "C" + tb::Long(kLongest + 1) + longest + "c" + tail, false,
         "class name length 65536 is longer than any window's class name (65535 characters)"},
    };
    for (const auto& c : cases) {
        SpyInputStream in(c.body);
        WorkspaceReader reader(in);
        EXPECT_EQ(reader.ReadWindowRecordBody().has_value(), c.read) << c.name;
        if (c.read) continue;
        EXPECT_EQ(reader.State(), ReaderState::Truncated) << c.name;
        EXPECT_EQ(reader.Problem(), c.problem) << c.name;
        EXPECT_LT(in.requested, 100u) << c.name << ": nothing read past the bad length";
    }
}

TEST(WorkspaceReader, SkipsALongPasswordWithoutKeepingIt) {
    const std::string scrambled(10000, '\x61');
    const std::string bytes = tb::Password(scrambled).substr(4) + tb::Long(200);
    MemoryInputStream in(bytes);
    WorkspaceReader reader(in);
    EXPECT_EQ(reader.SkipPasswordBody(), 10000);
    EXPECT_EQ(reader.ReadRecordKind(), kWindowRecordKind);
    EXPECT_EQ(reader.RecordOffset(), 10004u);
}

}  // namespace
}  // namespace dexlane
