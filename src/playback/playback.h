// The playback subsystem, composed: the window table, the file being played,
// input injection, window matching, the interpreters and the close command.
// The driver and the shell reach every module through it.
#pragma once

#include "platform/desktop.h"
#include "platform/ui.h"
#include "playback/event_manager30.h"
#include "playback/event_reader30.h"
#include "playback/input_injector.h"
#include "playback/opened_applications.h"
#include "playback/play_time_windows.h"
#include "playback/playback_session.h"
#include "shell/app_state.h"
#include "shell/form1.h"
#include "shell/own_windows.h"

namespace dexlane {

class Playback {
public:
    Playback(Desktop& desktop, ui::Toolkit& toolkit, AppState& state, const OwnWindows& ownWindows,
             Form1& form1, CloseCommandControls& closeControls)
        : session(desktop, toolkit, state),
          injector(desktop, state, windows, session),
          eventManager(desktop, state, ownWindows, form1.mnuPlayMouseMove, windows, injector, session),
          eventReader(desktop, state, windows, session, eventManager),
          openedApplications(desktop, windows, form1, closeControls) {}
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    PlayTimeWindowTable windows;
    PlaybackSession session;
    InputInjector injector;
    EventManager30 eventManager;
    EventReader30 eventReader;
    OpenedApplications openedApplications;
};

}  // namespace dexlane
