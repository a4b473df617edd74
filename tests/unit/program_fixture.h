// The whole program on a fresh simulated desktop, started as a user finds it
// on a second start (its folder and run log exist), with workspace files to
// play into a target application and the grid rows where they are listed.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "playback_fixture.h"
#include "shell/program.h"

namespace dexlane::program_testing {

using playback_testing::WorkspaceBuilder;

class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture() {
        EXPECT_EQ(desktop.Files().CreateFolder(Folder()), FileStatus::Ok);
        EXPECT_EQ(WriteAllBytes(desktop.Files(), InProgramFolder("dxlnlog.txt"), ""), FileStatus::Ok);
    }

    std::string InProgramFolder(const std::string& name) { return JoinPath(desktop.ProgramFolder(), name); }
    std::string Folder() { return InProgramFolder("My Macros"); }
    std::string PathOf(const std::string& name) { return Folder() + "\\" + name; }

    // A file that types "ab" into the target.
    void StoreTyping(const std::string& name) {
        WorkspaceBuilder file;
        file.Window("Target", "TargetClass").Key(1, 'A', 10).Key(1, 'B', 10);
        ASSERT_EQ(WriteAllBytes(desktop.Files(), PathOf(name), file.Bytes()), FileStatus::Ok);
    }
    void StartTarget() {
        target = desktop.StartApplication("C:\\Apps\\target.exe",
                                          {.caption = "Target", .className = "TargetClass"});
    }
    std::string Typed() const { return desktop.TextArrivedIn(target.window); }
    std::string RunLog() {
        return ReadAllBytes(desktop.Files(), InProgramFolder("dxlnlog.txt")).value_or("?");
    }
    const std::vector<sim::MessageBoxCall>& Boxes() const { return toolkit.MessageBoxes(); }
    // The grid row of a listed file name (0 when not listed).
    std::int32_t RowOf(MainWindow& window, const std::string& name) {
        for (std::int32_t row = 1; row < window.fileGrid.Rows(); ++row)
            if (window.fileGrid.TextMatrix(row, 0) == name) return row;
        return 0;
    }
    void ShowAdvanced() {
        desktop.WriteProfileValue(InProgramFolder("SETTINGS.INI"), "Settings", "ViewType", "Advanced");
    }

    sim::SimDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    Program program{desktop, toolkit};
    ClassicMainWindow& classic = program.Classic();
    AquaMainWindow& aqua = program.Aqua();
    sim::Application target;
};

}  // namespace dexlane::program_testing
