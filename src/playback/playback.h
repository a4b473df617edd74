// The playback, built in one place for the program and for every test, fuzz
// and benchmark program: the engine, the password step, and the driver that
// every play command ends in. The ESC watch and the windows around the
// playback are optional: without them the playback watches no key and
// switches no window.
#pragma once

#include "base/app_state.h"
#include "base/own_windows.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "playback/escape_watch.h"
#include "playback/password_step.h"
#include "playback/playback_driver.h"
#include "playback/playback_engine.h"
#include "playback/playback_windows.h"

namespace dexlane {

struct Playback {
    Playback(Desktop& desktop, ui::Toolkit& toolkit, AppState& state, const OwnWindows& ownWindows,
             EscapeWatch& escapeWatch, PlaybackWindows& playbackWindows)
        : engine(desktop, toolkit, state, ownWindows, escapeWatch, playbackWindows),
          password(desktop, toolkit),
          driver(desktop, state, engine, escapeWatch, password, playbackWindows) {}
    Playback(Desktop& desktop, ui::Toolkit& toolkit, AppState& state, const OwnWindows& ownWindows)
        : Playback(desktop, toolkit, state, ownWindows, noEscapeWatch_, noWindows_) {}
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

private:
    // Declared first: the members below hold references to them.
    EscapeWatch noEscapeWatch_;
    PlaybackWindows noWindows_;

public:
    PlaybackEngine engine;
    PasswordStep password;
    PlaybackDriver driver;
};

}  // namespace dexlane
