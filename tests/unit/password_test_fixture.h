// A fresh simulated desktop with a workspace file to open, for the password step.
#pragma once

#include <gtest/gtest.h>

#include "base/app_state.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "workspace/version_manager.h"

namespace dexlane {

class PasswordStepTest : public ::testing::Test {
protected:
    static constexpr const char* kFolder = "C:\\Program Files\\Dexlane\\My Macros";

    PasswordStepTest() { desktop.SimFiles().CreateFolders(kFolder); }

    // Stores bytes as a workspace file and makes it the one chosen for playback.
    std::string Choose(const std::string& name, const std::string& bytes) {
        const std::string path = JoinPath(kFolder, name);
        EXPECT_EQ(WriteAllBytes(desktop.Files(), path, bytes), FileStatus::Ok);
        state.CurrentWorkspacePath = path;
        return path;
    }

    // The driver's password step: accepted beforehand, then the reading.
    bool RunPasswordStep(std::int32_t version) {
        versions.SetPasswordAccepted(true);
        versions.ReadStoredPassword(state.CurrentWorkspacePath, version);
        return versions.PasswordAccepted();
    }

    sim::SimDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    AppState state;
    VersionManager versions{desktop, toolkit};
};

}  // namespace dexlane
