// The playback, built in one place for the program and for every test, fuzz
// and benchmark program: the engine, the version and password step, and the
// driver that every play command ends in.
#pragma once

#include "base/app_state.h"
#include "base/own_windows.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "playback/playback_driver.h"
#include "playback/playback_engine.h"
#include "playback/playback_windows.h"
#include "recording/input_hooks.h"
#include "workspace/version_manager.h"

namespace dexlane {

struct Playback {
    Playback(Desktop& desktop, ui::Toolkit& toolkit, AppState& state, const OwnWindows& ownWindows,
             InputHooks& hooks, PlaybackWindows& playbackWindows)
        : engine(desktop, toolkit, state, ownWindows, playbackWindows),
          versions(desktop, toolkit),
          driver(desktop, toolkit, state, engine, hooks, versions, playbackWindows) {}
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    PlaybackEngine engine;
    VersionManager versions;
    PlaybackDriver driver;
};

}  // namespace dexlane
