#include "workspace/workspace_walk.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "workspace/memory_streams.h"
#include "workspace_test_bytes.h"

namespace dexlane {
namespace {

namespace tb = testbytes;

// Notes every complete record with its offset, in order.
class RecordLog : public WorkspaceVisitor {
public:
    struct Entry {
        std::string what;
        std::uint64_t offset;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    void OnPassword(const PasswordRecord& r, std::uint64_t offset) override {
        entries.push_back({"password " + r.ScrambledPassword, offset});
    }
    void OnWindow(const WindowRecord& r, std::uint64_t offset) override {
        entries.push_back(
            {"window " + std::to_string(r.WindowCounter) + " " + r.WindowCaption + "/" + r.WindowClass,
             offset});
    }
    void OnLockKeys(const LockKeyRecord& r, std::uint64_t offset) override {
        entries.push_back(
            {std::string("locks ") + (r.CapsLockOn ? "1" : "0") + (r.NumLockOn ? "1" : "0"), offset});
    }
    void OnEvent(const InputEvent& event, std::uint64_t offset) override {
        entries.push_back({std::visit(Overload{[](const MouseEventRecord& r) {
                                                   return "mouse " + std::to_string(r.WindowId) + " " +
                                                          std::to_string(r.delta);
                                               },
                                               [](const KeyboardEventRecord& r) {
                                                   return "key " + std::to_string(r.KeyCode) + " " +
                                                          std::to_string(r.delta);
                                               },
                                               [](const PointerEventRecord& r) {
                                                   return "pointer " + std::to_string(r.Amount) + " " +
                                                          std::to_string(r.delta);
                                               },
                                               [](const UnknownEventRecord& r) {
                                                   return "unknown " + std::to_string(r.EventType);
                                               }},
                                      event),
                           offset});
    }
    std::vector<Entry> entries;
};

struct Walked {
    WalkResult result;
    std::vector<RecordLog::Entry> records;
};

Walked WalkBytes(std::string_view bytes) {
    MemoryInputStream in(bytes);
    RecordLog log;
    Walked w{WalkWorkspace(in, log), {}};
    w.records = log.entries;
    return w;
}

// A protected version-3 file with two windows, lock keys and both event kinds.
std::string FullFile() {
    return tb::Header() + tb::Password("\xC3\xC9") + tb::Window(1, "Untitled - Notepad", "Notepad") +
           tb::Window(2, "", "Edit") + tb::LockKeys(true, false) + tb::Mouse(1, 5, 6, 1, 100) +
           tb::Key(2, 65, 0, 20) + tb::Mouse(-10, 7, 8, 0, 30);
}

// Where each record of FullFile() starts, and where the file ends.
std::vector<std::uint64_t> FullFileBoundaries() {
    std::vector<std::uint64_t> starts;
    for (const auto& e : WalkBytes(FullFile()).records) starts.push_back(e.offset);
    starts.push_back(FullFile().size());
    return starts;
}

TEST(WorkspaceWalk, VisitsEveryRecordOfAWellFormedFileWithItsOffset) {
    const Walked w = WalkBytes(FullFile());
    EXPECT_EQ(w.result.version, 3);
    EXPECT_EQ(w.result.end, WalkEnd::Complete);
    EXPECT_EQ(w.result.offset, FullFile().size());
    EXPECT_TRUE(w.result.problem.empty());
    const std::uint64_t window1 = 8 + 10;
    const std::uint64_t window2 = window1 + 40 + 18 + 7;
    const std::uint64_t locks = window2 + 40 + 4;
    const std::vector<RecordLog::Entry> expected{
        {"password \xC3\xC9", 8},
        {"window 1 Untitled - Notepad/Notepad", window1},
        {"window 2 /Edit", window2},
        {"locks 10", locks},
        {"mouse 1 100", locks + 12},
        {"key 65 20", locks + 12 + 34},
        {"mouse -10 30", locks + 12 + 34 + 26},
    };
    EXPECT_EQ(w.records, expected);
}

TEST(WorkspaceWalk, FilesWithoutHeaderAreVersionTwo) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t records;
    };
    const Case cases[] = {
        {"empty file", "", 0},
        {"starts with the password record", tb::Password("\x63") + tb::LockKeys(false, false), 2},
        {"starts with a window record", tb::Window(1, "A", "B") + tb::Key(1, 65, 0, 0), 2},
        {"starts with the events", tb::Mouse(-10, 1, 1, 0, 0), 1},
    };
    for (const auto& c : cases) {
        const Walked w = WalkBytes(c.bytes);
        EXPECT_EQ(w.result.version, 2) << c.name;
        EXPECT_EQ(w.result.end, WalkEnd::Complete) << c.name << ": " << w.result.problem;
        EXPECT_EQ(w.records.size(), c.records) << c.name;
    }
}

std::string Windows(int count) {
    std::string out;
    for (int i = 1; i <= count; ++i) out += tb::Window(i, "W", "C");
    return out;
}

TEST(WorkspaceWalk, RecordsOutOfPlaceEndTheWalkWhereTheyStart) {
    const std::string h = tb::Header();
    const std::string window = tb::Window(1, "A", "B");
    const std::string locks = tb::LockKeys(false, false);
    struct Case {
        const char* name;
        std::string bytes;
        std::uint64_t offset;
        std::size_t records;  // read before the stop
    };
    const Case cases[] = {
        {"format version 4", tb::Longs({-100, 4}) + locks, 0, 0},
        {"version header saying 2", tb::Longs({-100, 2}) + locks, 0, 0},
        {"unknown record kind", h + tb::Long(7) + locks, 8, 0},
        {"password after a window", h + window + tb::Password("a"), 8 + window.size(), 1},
        {"window after the lock keys", h + locks + window, 20, 1},
        {"second lock-key record", h + locks + locks, 20, 1},
        {"lock keys between events", h + locks + tb::Mouse(-10, 0, 0, 0, 0) + locks, 54, 2},
        {"71st window record", h + Windows(71) + locks, 8 + 70 * window.size(), 70},
    };
    for (const auto& c : cases) {
        const Walked w = WalkBytes(c.bytes);
        EXPECT_EQ(w.result.end, WalkEnd::UnexpectedRecord) << c.name;
        EXPECT_EQ(w.result.offset, c.offset) << c.name;
        EXPECT_EQ(w.records.size(), c.records) << c.name;
        EXPECT_NE(w.result.problem.find("offset " + std::to_string(c.offset)), std::string::npos)
            << c.name << ": " << w.result.problem;
    }
    EXPECT_EQ(WalkBytes(h + Windows(70) + locks).result.end, WalkEnd::Complete);
}

// The playback reads nothing after an EventType it does not know and takes the
// next Long as the next RecordKind; the walk does the same.
TEST(WorkspaceWalk, UnknownEventTypesAreSixByteRecordsAndTheWalkGoesOn) {
    const std::string start = tb::Header() + tb::LockKeys(false, false);
    const std::string unknown = tb::Long(300) + tb::Short(3);
    const std::uint64_t first = start.size();
    const Walked w = WalkBytes(start + unknown + tb::Key(0, 65, 0, 5) + tb::Long(300) + tb::Short(-1) +
                               tb::Mouse(-10, 1, 2, 0, 7) + unknown);
    EXPECT_EQ(w.result.end, WalkEnd::Complete) << w.result.problem;
    const std::vector<RecordLog::Entry> expected{
        {"locks 00", 8},
        {"unknown 3", first},
        {"key 65 5", first + 6},
        {"unknown -1", first + 6 + 26},
        {"mouse -10 7", first + 6 + 26 + 6},
        {"unknown 3", first + 6 + 26 + 6 + 34},
    };
    EXPECT_EQ(w.records, expected);

    // What followed the unknown type in the old reading, a body, is now the next record kind.
    const Walked body = WalkBytes(start + unknown + tb::Longs({1, 2, 3, 4, 5}));
    EXPECT_EQ(body.result.end, WalkEnd::UnexpectedRecord);
    EXPECT_EQ(body.result.offset, first + 6);
    EXPECT_EQ(body.records.size(), 2u);
}

TEST(WorkspaceWalk, CutAtEveryByteGivesOnlyTheCompleteRecords) {
    const std::string file = FullFile();
    const std::vector<RecordLog::Entry> all = WalkBytes(file).records;
    const std::vector<std::uint64_t> boundaries = FullFileBoundaries();
    for (std::size_t cut = 0; cut < file.size(); ++cut) {
        const Walked w = WalkBytes(std::string_view(file).substr(0, cut));
        std::size_t complete = 0;
        while (complete < all.size() && boundaries[complete + 1] <= cut) ++complete;
        const bool atBoundary = cut == 0 || cut == boundaries[complete];
        EXPECT_EQ(w.result.end, atBoundary ? WalkEnd::Complete : WalkEnd::Truncated) << "cut at " << cut;
        // Cutting the header leaves no record; any other cut keeps the records before it.
        const std::vector<RecordLog::Entry> before(all.begin(),
                                                   all.begin() + static_cast<std::ptrdiff_t>(complete));
        EXPECT_EQ(w.records, before) << "cut at " << cut;
        if (!atBoundary && cut >= 8) {
            EXPECT_EQ(w.result.offset, boundaries[complete]) << "cut at " << cut;
        }
    }
}

TEST(WorkspaceWalk, HugeLengthsAreTruncationNotAllocation) {
    const std::string h = tb::Header();
    const std::string cases[] = {
        h + tb::Longs({100, 0x7FFFFFFF}) + "abc",
        h + tb::Longs({200, 1, 0x7FFFFFF0}) + std::string(64, 'x'),
        h + tb::Longs({200, 1, 1}) + "x" + tb::Long(0x40000000) + std::string(64, 'x'),
        h + tb::Longs({200, 1, -100}) + std::string(64, 'x'),
    };
    for (const auto& bytes : cases) {
        const Walked w = WalkBytes(bytes);
        EXPECT_EQ(w.result.end, WalkEnd::Truncated) << w.result.problem;
        EXPECT_EQ(w.result.offset, 8u);
        EXPECT_TRUE(w.records.empty());
    }
}

TEST(WorkspaceWalk, RandomMutationsAlwaysEndWithAConsistentResult) {
    const std::string original = FullFile();
    std::mt19937 random(20260101);
    std::uniform_int_distribution<std::size_t> position(0, original.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> edits(1, 6);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = original;
        for (int e = edits(random); e > 0; --e) bytes[position(random)] = static_cast<char>(byte(random));
        bytes.resize(std::uniform_int_distribution<std::size_t>(0, bytes.size())(random));
        const Walked w = WalkBytes(bytes);
        ASSERT_LE(w.result.offset, bytes.size()) << round;
        if (w.result.end == WalkEnd::Complete) {
            EXPECT_EQ(w.result.offset, bytes.size()) << round;
            EXPECT_TRUE(w.result.problem.empty()) << round;
        } else {
            EXPECT_FALSE(w.result.problem.empty()) << round;
        }
        // Records come in file order and all lie before the point where the walk stopped.
        std::uint64_t previous = 0;
        for (const auto& record : w.records) {
            EXPECT_LE(previous, record.offset) << round;
            EXPECT_LT(record.offset, w.result.offset) << round;
            previous = record.offset + 1;
        }
    }
}

}  // namespace
}  // namespace dexlane
