// The modules of a playback, composed: the window table, the file being
// played, input injection, window matching, the replay of one event, the
// interpreter and the close command.
#pragma once

#include "base/app_state.h"
#include "base/own_windows.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "playback/escape_watch.h"
#include "playback/event_replay.h"
#include "playback/input_injector.h"
#include "playback/interpreter.h"
#include "playback/opened_applications.h"
#include "playback/playback_session.h"
#include "playback/playback_windows.h"
#include "playback/window_matching.h"
#include "playback/window_table.h"

namespace dexlane {

struct PlaybackEngine {
    PlaybackEngine(Desktop& desktop, ui::Toolkit& toolkit, AppState& state, const OwnWindows& ownWindows,
                   const EscapeWatch& escapeWatch, PlaybackWindows& playbackWindows)
        : session(desktop, toolkit, state, escapeWatch),
          injector(desktop, windows, session),
          matching(desktop, ownWindows, windows, session),
          eventReplay(desktop, playbackWindows, windows, matching, injector, session),
          interpreter(desktop, state, windows, session, eventReplay),
          openedApplications(desktop, windows, playbackWindows) {}
    PlaybackEngine(const PlaybackEngine&) = delete;
    PlaybackEngine& operator=(const PlaybackEngine&) = delete;

    WindowTable windows;
    PlaybackSession session;
    InputInjector injector;
    WindowMatching matching;
    EventReplay eventReplay;
    Interpreter interpreter;
    OpenedApplications openedApplications;
};

}  // namespace dexlane
