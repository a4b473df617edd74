// PlaybackDriver: the one operation that plays a workspace file. Every play
// command ends in Play. It opens the file once and tells its format version,
// has the password asked for, takes the desktop bookkeeping the interpreters
// and the close command need, runs the interpreter, puts the user interface
// back, shows how the playback ended and records it in the run log.
#pragma once

#include <cstdint>
#include <string>

#include "base/app_state.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "playback/escape_watch.h"
#include "playback/password_step.h"
#include "playback/play_outcome.h"
#include "playback/play_request.h"
#include "playback/playback_engine.h"
#include "playback/playback_windows.h"

namespace dexlane {

class PlaybackDriver {
public:
    PlaybackDriver(Desktop& desktop, AppState& state, PlaybackEngine& playback, EscapeWatch& escapeWatch,
                   PasswordStep& password, PlaybackWindows& surroundings);
    PlaybackDriver(const PlaybackDriver&) = delete;
    PlaybackDriver& operator=(const PlaybackDriver&) = delete;

    // Plays the request's workspace file, as many times as it asks, and
    // returns when the playback has ended. Refused while a recording or another playback is in progress; a
    // file that cannot be read is reported and not played.
    void Play(const PlayRequest& request);

    // The phases of a playback, in their order. Play runs them around the
    // password step; test programs run them around an interpreter of their
    // choice.
    [[nodiscard]] FileStatus OpenFile(const PlayRequest& request);  // the file and its version
    void ArmPlayback();                                             // until the password step
    void SetUpPlayback();   // from the status window to the process list
    void RunInterpreter();  // EscapePlay set when the version is unknown
    void EndPlayback();     // until the close commands are enabled

    // The program is shutting down: a playback under way stops at its next
    // check, a window search at once.
    void StopForShutdown();

    // How the last playback ended.
    PlayOutcome LastOutcome() const { return playback_.session.Outcome(); }

    // When the last playback that was not stopped ended (GetTickCount).
    Tick PlaybackEndTick() const { return PlaybackEndTick_; }

private:
    void PlayUnderway(const PlayRequest& request);
    bool AskPassword();
    // Between two runs: false when the file cannot be opened again.
    bool StartNextRun();
    void ReportOutcome();
    // A playback that failed before it could start still stamps the run log.
    void RecordFailure();
    void RecordRun();
    void Tell(PlayOutcome outcome, const std::string& message);
    void PlayOpenedFile();

    Desktop& desktop_;
    AppState& state_;
    PlaybackEngine& playback_;
    EscapeWatch& escapeWatch_;
    PasswordStep& password_;
    PlaybackWindows& surroundings_;
    Tick PlaybackEndTick_ = 0;
    bool playing_ = false;  // from the start of Play to its end
};

}  // namespace dexlane
