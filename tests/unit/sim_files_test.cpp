// The simulated file system must behave like the Windows one where the program
// depends on it: name rules, case-insensitive names, folders, locks, streams.
#include "platform/sim/sim_files.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "platform/sim/sim_desktop.h"

namespace dexlane::sim {
namespace {

class SimFilesTest : public ::testing::Test {
protected:
    SimFilesTest() { EXPECT_EQ(files.CreateFolders(kFolder), FileStatus::Ok); }

    static constexpr const char* kFolder = "C:\\Program Files\\Dexlane\\My Macros";
    static std::string In(const std::string& name) { return JoinPath(kFolder, name); }

    Sandbox sandbox;
    SimFileSystem files{sandbox.Path()};
};

TEST_F(SimFilesTest, RefusesNamesWindowsRefuses) {
    struct Case {
        std::string name;
        bool valid;
    };
    const Case cases[] = {
        {"plain.dxln", true},
        {"with blank.dxln", true},
        {"Über.dxln", true},
        {"a<b", false},
        {"a>b", false},
        {"a:b", false},
        {"a\"b", false},
        {"a|b", false},
        {"a?b", false},
        {"a*b", false},
        {"tab\there", false},
        {"ends.", false},
        {"ends ", false},
        {"CON", false},
        {"nul.txt", false},
        {"COM1", false},
        {"COM10", true},
        {"console", true},
        {std::string(255, 'n'), true},
        {std::string(256, 'n'), false},  // the longest name NTFS takes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SimFileSystem::IsValidName(c.name), c.valid);
        FileStatus status = FileStatus::Ok;
        auto stream = files.OpenWrite(In(c.name), WriteMode::Truncate, &status);
        EXPECT_EQ(stream != nullptr, c.valid);
        EXPECT_EQ(status, c.valid ? FileStatus::Ok : FileStatus::InvalidName);
    }
}

TEST_F(SimFilesTest, NamesCompareWithoutRegardToCase) {
    ASSERT_EQ(WriteAllBytes(files, In("a.dxln"), "first"), FileStatus::Ok);
    EXPECT_TRUE(files.FileExists("c:\\PROGRAM FILES\\dexlane\\my macros\\A.DXLN"));
    EXPECT_EQ(ReadAllBytes(files, In("A.DXLN")), "first");

    // Writing under another case replaces the same file, which keeps its name.
    ASSERT_EQ(WriteAllBytes(files, In("A.dxln"), "second"), FileStatus::Ok);
    EXPECT_EQ(files.ListFiles(kFolder), std::vector<std::string>{"a.dxln"});
    EXPECT_EQ(ReadAllBytes(files, In("a.dxln")), "second");

    EXPECT_EQ(files.DeleteFileAt(In("A.DxLn")), FileStatus::Ok);
    EXPECT_FALSE(files.FileExists(In("a.dxln")));
}

TEST_F(SimFilesTest, ListsOnlyFilesInAStableCaseBlindOrder) {
    for (const char* name : {"b.dxln", "C.dxln", "a.dxln", "_x.txt"})
        ASSERT_EQ(WriteAllBytes(files, In(name), ""), FileStatus::Ok);
    ASSERT_EQ(files.CreateFolder(In("sub")), FileStatus::Ok);
    const std::vector<std::string> expected{"a.dxln", "b.dxln", "C.dxln", "_x.txt"};
    EXPECT_EQ(files.ListFiles(kFolder), expected);
    EXPECT_EQ(files.ListFiles(kFolder), expected);

    FileStatus status = FileStatus::Ok;
    EXPECT_TRUE(files.ListFiles(In("missing"), &status).empty());
    EXPECT_EQ(status, FileStatus::NotFound);
}

TEST_F(SimFilesTest, ReportsMissingFoldersAndMisuse) {
    FileStatus status = FileStatus::Ok;
    EXPECT_EQ(files.OpenWrite(In("no such folder\\a.dxln"), WriteMode::Truncate, &status), nullptr);
    EXPECT_EQ(status, FileStatus::NotFound);
    EXPECT_EQ(files.OpenRead(In("missing.dxln"), &status), nullptr);
    EXPECT_EQ(status, FileStatus::NotFound);
    EXPECT_EQ(files.OpenRead(kFolder, &status), nullptr);  // a folder is not a file
    EXPECT_EQ(status, FileStatus::AccessDenied);
    EXPECT_EQ(files.DeleteFileAt(In("missing.dxln")), FileStatus::NotFound);
    EXPECT_EQ(files.CreateFolder(kFolder), FileStatus::AlreadyExists);
    EXPECT_EQ(files.CreateFolder("C:\\a\\b"), FileStatus::NotFound);  // one level at a time
    EXPECT_FALSE(files.FolderExists("D:\\"));
    EXPECT_EQ(files.OpenRead("relative\\a.dxln", &status), nullptr);
    EXPECT_EQ(status, FileStatus::InvalidName);
}

TEST_F(SimFilesTest, DotSegmentsStayInsideTheDrive) {
    ASSERT_EQ(WriteAllBytes(files, "C:\\..\\..\\escape.txt", "x"), FileStatus::Ok);
    EXPECT_TRUE(files.FileExists("C:\\escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(sandbox.Path() / "escape.txt"));
    EXPECT_TRUE(files.FolderExists("C:\\Program Files\\.\\Dexlane\\My Macros\\..\\My Macros"));
}

TEST_F(SimFilesTest, LockedFileRefusesEveryAccess) {
    ASSERT_EQ(WriteAllBytes(files, In("busy.dxln"), "data"), FileStatus::Ok);
    files.Lock(In("BUSY.dxln"));
    FileStatus status = FileStatus::Ok;
    EXPECT_EQ(files.OpenRead(In("busy.dxln"), &status), nullptr);
    EXPECT_EQ(status, FileStatus::AccessDenied);
    EXPECT_EQ(files.OpenWrite(In("busy.dxln"), WriteMode::Append, &status), nullptr);
    EXPECT_EQ(status, FileStatus::AccessDenied);
    EXPECT_EQ(files.DeleteFileAt(In("busy.dxln")), FileStatus::AccessDenied);
    files.Unlock(In("busy.dxln"));
    EXPECT_EQ(ReadAllBytes(files, In("busy.dxln")), "data");
}

TEST_F(SimFilesTest, OpenStreamsShareTheFileAsTheWin32BackendOpensIt) {
    ASSERT_EQ(WriteAllBytes(files, In("shared.dxln"), "data"), FileStatus::Ok);
    {
        auto reader = files.OpenRead(In("shared.dxln"));
        ASSERT_NE(reader, nullptr);
        EXPECT_NE(files.OpenRead(In("SHARED.dxln")), nullptr);
        EXPECT_NE(files.OpenWrite(In("shared.dxln"), WriteMode::Append), nullptr);
        EXPECT_EQ(files.DeleteFileAt(In("shared.dxln")), FileStatus::AccessDenied);
    }
    auto writer = files.OpenWrite(In("shared.dxln"), WriteMode::Append);
    ASSERT_NE(writer, nullptr);
    EXPECT_NE(files.OpenRead(In("shared.dxln")), nullptr);
    FileStatus status = FileStatus::Ok;
    EXPECT_EQ(files.OpenWrite(In("Shared.DXLN"), WriteMode::Truncate, &status), nullptr);
    EXPECT_EQ(status, FileStatus::AccessDenied);
    EXPECT_EQ(files.DeleteFileAt(In("shared.dxln")), FileStatus::AccessDenied);
    EXPECT_TRUE(writer->Close());  // closing lets go of the file before the stream object goes
    EXPECT_NE(files.OpenWrite(In("shared.dxln"), WriteMode::Truncate), nullptr);
    EXPECT_EQ(files.DeleteFileAt(In("shared.dxln")), FileStatus::Ok);
}

TEST_F(SimFilesTest, StreamsReadAndAppendTheHostFileInPlace) {
    auto out = files.OpenWrite(In("log.txt"), WriteMode::Truncate);
    ASSERT_NE(out, nullptr);
    const std::string first = "abc";
    ASSERT_TRUE(out->Write(std::as_bytes(std::span(first.data(), first.size()))));
    ASSERT_TRUE(out->Close());
    EXPECT_TRUE(out->Close());  // idempotent
    EXPECT_FALSE(out->Write(std::as_bytes(std::span(first.data(), first.size()))));

    auto more = files.OpenWrite(In("log.txt"), WriteMode::Append);
    ASSERT_NE(more, nullptr);
    const std::string second = "defg";
    ASSERT_TRUE(more->Write(std::as_bytes(std::span(second.data(), second.size()))));
    more.reset();  // closing by destruction keeps the data

    auto in = files.OpenRead(In("LOG.TXT"));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->Size(), 7u);
    std::array<std::byte, 4> buffer{};
    EXPECT_EQ(in->Read(buffer), 4u);
    EXPECT_EQ(in->Position(), 4u);
    EXPECT_EQ(in->Remaining(), 3u);
    EXPECT_EQ(in->Read(buffer), 3u);
    EXPECT_EQ(in->Read(buffer), 0u);

    std::ifstream host(*files.HostPath(In("log.txt")), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(host), {}), "abcdefg");
}

TEST_F(SimFilesTest, AStreamSeeksAnywhereInTheFileAndRefusesPastItsEnd) {
    ASSERT_EQ(WriteAllBytes(files, In("seek.bin"), "abcdefg"), FileStatus::Ok);
    auto in = files.OpenRead(In("seek.bin"));
    ASSERT_NE(in, nullptr);
    const auto readTwo = [&] {
        std::array<char, 2> buffer{};
        const std::size_t got = in->Read(std::as_writable_bytes(std::span(buffer)));
        return std::string(buffer.data(), got);
    };
    struct Case {
        std::uint64_t to;
        bool moved;
        std::uint64_t position;  // after the seek
        std::string read;        // two bytes from there
    };
    const Case cases[] = {
        {5, true, 5, "fg"}, {1, true, 1, "bc"}, {8, false, 3, "de"}, {7, true, 7, ""}, {0, true, 0, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        EXPECT_EQ(in->Seek(c.to), c.moved);
        EXPECT_EQ(in->Position(), c.position);
        EXPECT_EQ(readTwo(), c.read);
    }
}

TEST_F(SimFilesTest, AFullDiskFailsTheWriteAndTheClose) {
    auto out = files.OpenWrite(In("big.bin"), WriteMode::Truncate);
    ASSERT_NE(out, nullptr);
    files.LimitWrites(5);
    const std::string chunk = "1234";
    EXPECT_TRUE(out->Write(std::as_bytes(std::span(chunk.data(), chunk.size()))));
    EXPECT_FALSE(out->Write(std::as_bytes(std::span(chunk.data(), chunk.size()))));
    EXPECT_FALSE(out->Close());
    files.LimitWrites(std::nullopt);
    EXPECT_EQ(ReadAllBytes(files, In("big.bin")), "1234");
}

}  // namespace
}  // namespace dexlane::sim

namespace dexlane::sim {
namespace {

TEST_F(SimFilesTest, MovingReplacesTheTargetInOneStep) {
    ASSERT_EQ(WriteAllBytes(files, In("new.tmp"), "new"), FileStatus::Ok);
    ASSERT_EQ(WriteAllBytes(files, In("log.txt"), "old"), FileStatus::Ok);
    {
        auto reader = files.OpenRead(In("log.txt"));  // an open file cannot be replaced
        EXPECT_EQ(files.MoveReplacing(In("new.tmp"), In("log.txt")), FileStatus::AccessDenied);
    }
    EXPECT_EQ(files.MoveReplacing(In("new.tmp"), In("LOG.TXT")), FileStatus::Ok);
    EXPECT_EQ(ReadAllBytes(files, In("log.txt")), "new");
    EXPECT_FALSE(files.FileExists(In("new.tmp")));
    EXPECT_EQ(files.MoveReplacing(In("new.tmp"), In("log.txt")), FileStatus::NotFound);
    EXPECT_EQ(files.MoveReplacing(In("log.txt"), "C:\\Missing\\log.txt"), FileStatus::NotFound);
}

}  // namespace
}  // namespace dexlane::sim
