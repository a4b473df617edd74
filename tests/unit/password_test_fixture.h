// A fresh simulated desktop with a workspace file to open, for the version and
// password steps of a playback.
#pragma once

#include <gtest/gtest.h>

#include "base/app_state.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "playback/escape_watch.h"
#include "playback/password_step.h"
#include "playback/playback_session.h"

namespace dexlane {

class PasswordStepTest : public ::testing::Test {
protected:
    static constexpr const char* kFolder = "C:\\Program Files\\Dexlane\\My Macros";

    PasswordStepTest() { EXPECT_EQ(desktop.SimFiles().CreateFolders(kFolder), FileStatus::Ok); }

    // Stores bytes as a workspace file and makes it the one chosen for playback.
    std::string Choose(const std::string& name, const std::string& bytes) {
        const std::string path = JoinPath(kFolder, name);
        EXPECT_EQ(WriteAllBytes(desktop.Files(), path, bytes), FileStatus::Ok);
        chosen = path;
        return path;
    }

    // The driver's password step over the chosen file, opened as the driver
    // opens it (a file that cannot be opened leaves the session without one).
    bool RunPasswordStep() {
        static_cast<void>(session.Open({.path = chosen}));
        return password.Ask(session) == PasswordOutcome::Accepted;
    }

    sim::SimDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    AppState state;
    EscapeWatch noEscapeWatch;
    PlaybackSession session{desktop, toolkit, state, noEscapeWatch};
    PasswordStep password{desktop, toolkit};
    std::string chosen;
};

}  // namespace dexlane
