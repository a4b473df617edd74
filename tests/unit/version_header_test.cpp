#include "workspace/version_header.h"

#include <gtest/gtest.h>

#include "password_test_fixture.h"
#include "workspace/memory_streams.h"
#include "workspace_test_bytes.h"

namespace dexlane {
namespace {

namespace tb = testbytes;

class DetectFormatVersionTest : public PasswordStepTest {};

TEST_F(DetectFormatVersionTest, ReadsTheVersionBehindTheMarkerElseTwo) {
    struct Case {
        const char* name;
        std::string bytes;
        std::int32_t version;
        std::optional<std::int32_t> firstKind;  // the record the header step read ahead
    };
    const Case cases[] = {
        {"version 3", tb::Header() + tb::LockKeys(false, false), 3, std::nullopt},
        {"header only", tb::Header(), 3, std::nullopt},
        {"version 4", tb::Longs({-100, 4}), 4, std::nullopt},
        {"header saying 2", tb::Longs({-100, 2}) + tb::LockKeys(false, false), 2, kVersionMarker},
        {"marker then a record kind", tb::Longs({-100, 200}), 200, std::nullopt},
        {"starts with the password record", tb::Password("\x63"), 2, kPasswordRecordKind},
        {"starts with a window record", tb::Window(1, "A", "B"), 2, kWindowRecordKind},
        {"empty file", "", 2, std::nullopt},
        {"shorter than a Long", "\x9C\xFF", 2, std::nullopt},
        {"header cut after the marker", tb::Long(-100) + "\x03", kVersionUnreadable, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryInputStream in(c.bytes);
        WorkspaceReader reader(in);
        const VersionHeader header = ReadVersionHeader(reader);
        EXPECT_EQ(header.version, c.version);
        EXPECT_EQ(header.firstKind, c.firstKind);

        // The playback reads the same version from the file it opens once.
        Choose("v.dxln", c.bytes);
        EXPECT_EQ(session.Open({.path = chosen}), FileStatus::Ok);
        EXPECT_EQ(session.FormatVersion(), c.version);
    }
}

TEST_F(DetectFormatVersionTest, FileThatCannotBeOpenedSaysWhy) {
    EXPECT_EQ(session.Open({.path = JoinPath(kFolder, "missing.dxln")}), FileStatus::NotFound);
    EXPECT_EQ(session.FormatVersion(), kVersionUnreadable);

    const std::string path = Choose("locked.dxln", tb::Header());
    desktop.SimFiles().Lock(path);
    EXPECT_EQ(session.Open({.path = path}), FileStatus::AccessDenied);
    EXPECT_EQ(session.FormatVersion(), kVersionUnreadable);
    EXPECT_FALSE(session.IsOpen());
}

}  // namespace
}  // namespace dexlane
