#include <gtest/gtest.h>

#include "password_test_fixture.h"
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
    };
    const Case cases[] = {
        {"version 3", tb::Header() + tb::LockKeys(false, false), 3},
        {"header only", tb::Header(), 3},
        {"version 4", tb::Longs({-100, 4}), 4},
        {"header saying 2", tb::Longs({-100, 2}) + tb::LockKeys(false, false), 2},
        {"marker then a record kind", tb::Longs({-100, 200}), 200},
        {"starts with the password record", tb::Password("\x63"), 2},
        {"starts with a window record", tb::Window(1, "A", "B"), 2},
        {"empty file", "", 2},
        {"shorter than a Long", "\x9C\xFF", 2},
        {"header cut after the marker", tb::Long(-100) + "\x03", kVersionUnreadable},
    };
    for (const auto& c : cases) {
        const std::string path = Choose("v.dxln", c.bytes);
        FileStatus status = FileStatus::IoError;
        EXPECT_EQ(versions.DetectFormatVersion(path, &status), c.version) << c.name;
        EXPECT_EQ(status, FileStatus::Ok) << c.name;
    }
}

TEST_F(DetectFormatVersionTest, FileThatCannotBeOpenedSaysWhy) {
    FileStatus status = FileStatus::Ok;
    EXPECT_EQ(versions.DetectFormatVersion(JoinPath(kFolder, "missing.dxln"), &status), kVersionUnreadable);
    EXPECT_EQ(status, FileStatus::NotFound);

    const std::string path = Choose("locked.dxln", tb::Header());
    desktop.SimFiles().Lock(path);
    EXPECT_EQ(versions.DetectFormatVersion(path, &status), kVersionUnreadable);
    EXPECT_EQ(status, FileStatus::AccessDenied);
}

}  // namespace
}  // namespace dexlane
