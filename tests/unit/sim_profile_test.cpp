// Settings go through the private-profile functions; the simulation keeps
// their rules so that the settings code meets real INI files.
#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"

namespace dexlane::sim {
namespace {

class SimProfileTest : public ::testing::Test {
protected:
    const std::string ini = "C:\\Program Files\\Dexlane\\SETTINGS.INI";
    SimDesktop desktop;
};

TEST_F(SimProfileTest, MissingFileOrKeyGivesTheFallback) {
    EXPECT_EQ(desktop.ReadProfileValue(ini, "Settings", "ViewType", "Basic"), "Basic");
    ASSERT_TRUE(desktop.WriteProfileValue(ini, "Settings", "ViewCategory", "Funky"));
    EXPECT_EQ(desktop.ReadProfileValue(ini, "Settings", "ViewType", "Basic"), "Basic");
    EXPECT_EQ(desktop.ReadProfileValue(ini, "Other", "ViewCategory", "none"), "none");
}

TEST_F(SimProfileTest, FirstWriteCreatesTheFileWithCrLfLines) {
    ASSERT_TRUE(desktop.WriteProfileValue(ini, "Settings", "ViewCategory", "Funky"));
    ASSERT_TRUE(desktop.WriteProfileValue(ini, "Settings", "ViewType", "Basic"));
    EXPECT_EQ(ReadAllBytes(desktop.Files(), ini), "[Settings]\r\nViewCategory=Funky\r\nViewType=Basic\r\n");
}

TEST_F(SimProfileTest, SectionsAndKeysIgnoreCaseAndBlanks) {
    ASSERT_EQ(WriteAllBytes(
                  desktop.Files(), ini,
                  "; comment\r\n[Other]\r\nViewType=Wrong\r\n\r\n[ settings ]\r\n  viewtype =  Advanced \r\n"
                  "Quoted=\"a b\"\r\n"),
              FileStatus::Ok);
    EXPECT_EQ(desktop.ReadProfileValue(ini, "Settings", "ViewType", ""), "Advanced");
    EXPECT_EQ(desktop.ReadProfileValue(ini, "SETTINGS", "quoted", ""), "a b");

    // Rewriting a key replaces its line in place and leaves the rest alone.
    ASSERT_TRUE(desktop.WriteProfileValue(ini, "Settings", "VIEWTYPE", "Basic"));
    ASSERT_TRUE(desktop.WriteProfileValue(ini, "Other", "Added", "1"));
    EXPECT_EQ(ReadAllBytes(desktop.Files(), ini),
              "; comment\r\n[Other]\r\nViewType=Wrong\r\nAdded=1\r\n\r\n[ settings ]\r\nVIEWTYPE=Basic\r\n"
              "Quoted=\"a b\"\r\n");
}

TEST_F(SimProfileTest, WriteFailsWhenTheFileCannotBeWritten) {
    EXPECT_FALSE(
        desktop.WriteProfileValue("C:\\No Such Folder\\SETTINGS.INI", "Settings", "ViewType", "Basic"));
    ASSERT_TRUE(desktop.WriteProfileValue(ini, "Settings", "ViewType", "Basic"));
    desktop.SimFiles().Lock(ini);
    EXPECT_FALSE(desktop.WriteProfileValue(ini, "Settings", "ViewType", "Advanced"));
    EXPECT_EQ(desktop.ReadProfileValue(ini, "Settings", "ViewType", "locked"), "locked");
}

}  // namespace
}  // namespace dexlane::sim
