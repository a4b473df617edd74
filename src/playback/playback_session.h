// The workspace file being played, the keys and buttons the playback holds
// down, and the one way a playback is stopped by a failure. The file is opened
// once, by the driver: its version header, its password and its records are
// read from that one stream. It is closed by the interpreter's end, by
// AbortPlayback or by the program's shutdown.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/app_state.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "playback/escape_watch.h"
#include "playback/held_input.h"
#include "playback/input_pacing.h"
#include "playback/pause_scaling.h"
#include "playback/play_outcome.h"
#include "playback/play_request.h"
#include "workspace/version_header.h"
#include "workspace/workspace_reader.h"

namespace dexlane {

class PlaybackSession {
public:
    PlaybackSession(Desktop& desktop, ui::Toolkit& toolkit, AppState& state, const EscapeWatch& escapeWatch);
    PlaybackSession(const PlaybackSession&) = delete;
    PlaybackSession& operator=(const PlaybackSession&) = delete;

    // Opens the request's file and reads its version header; says nothing of a
    // failure but returns why. PlayFileClosed stays set until the interpreter
    // has read the file's opening.
    [[nodiscard]] FileStatus Open(const PlayRequest& request);
    bool IsOpen() const { return reader_.has_value(); }
    bool IsEmpty() const;
    // The playback under way, or the last one.
    const PlayRequest& Request() const { return request_; }
    const std::string& Path() const { return request_.path; }
    // Read by Open; kVersionUnreadable while no file is open.
    std::int32_t FormatVersion() const { return version_; }
    WorkspaceReader& Reader() { return *reader_; }
    // What the recording was made on, from the screen record that closes the
    // file; read by Open. Empty for a file without one.
    const std::optional<ScreenRecord>& RecordedScreens() const { return screens_; }
    // What the screen record holds of the recorded window with that
    // WindowCounter; nullptr without one.
    const ScreenWindowRecord* RecordedScreenWindow(std::int32_t windowCounter) const;
    // Idempotent; sets PlayFileClosed.
    void Close();

    // The next RecordKind, 0 when the file ended cleanly. A file that ends
    // inside a record stops the playback with a message, and then also gives 0.
    std::int32_t ReadRecordKind();
    // The next RecordKind without taking it: the next ReadRecordKind gives it
    // again. Empty when the file ends there (nothing is reported).
    std::optional<std::int32_t> PeekRecordKind();
    // Stops a playback whose file is not open: reports why it could not be
    // opened, or, when it was closed since (the program's shutdown), says nothing.
    void AbortWithoutFile();
    // Reports a file that holds no recording: it is empty or ends with its opening.
    void AbortOnNoRecording();
    // Reports a file that ended inside a record (the reader is Truncated).
    void AbortOnDamage();
    // The last RecordKind read was the clean end of the file.
    bool AtEnd() const { return reader_ && reader_->State() == ReaderState::End; }
    // Reports a record that stands where the format allows no record of its
    // kind (the last RecordKind read).
    void AbortOnMisplacedRecord(std::int32_t kind);

    // Stops the playback because of a failure and tells the user why; returns
    // once the message has been confirmed. Nothing the playback pressed stays
    // held while the message is up.
    void AbortPlayback(PlayOutcome outcome, const std::string& message);
    // Tells the user of a failure (flags: ui::mb), or, when the playback runs
    // unattended, only keeps it for the run log and the exit code.
    void Tell(PlayOutcome outcome, const std::string& message, std::uint32_t flags = 0);
    // Keeps a failure for the run log and the exit code without telling it.
    void Note(PlayOutcome outcome, const std::string& message);
    // How the playback ended: a failure told, else ESC or the program's end
    // when it was stopped, else Complete.
    PlayOutcome Outcome() const;
    // What the failure told said; empty when none was told.
    const std::string& FailureMessage() const { return failureMessage_; }
    // Forgets the failure told, for a new playback.
    void ClearOutcome();

    // A recorded pause at the request's speed.
    std::int32_t ScaledPause(std::int32_t recordedMs) { return scaling_.Scaled(recordedMs); }

    // The user has asked the playback to stop (ESC), or a failure has stopped
    // it; a typed ESC becomes the stop request here.
    bool StopRequested();

    // What the playback has pressed and not released yet.
    HeldInput& Held() { return held_; }
    void ReleaseHeldInput() { held_.ReleaseAll(desktop_); }

    // When the next recorded input is due.
    InputPacing& Pacing() { return pacing_; }

private:
    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    AppState& state_;
    const EscapeWatch& escapeWatch_;
    PlayRequest request_;
    std::unique_ptr<InputStream> file_;
    std::optional<WorkspaceReader> reader_;
    FileStatus openStatus_ = FileStatus::Ok;
    std::int32_t version_ = kVersionUnreadable;
    std::optional<std::int32_t> peekedKind_;  // read ahead, not taken yet
    PauseScaling scaling_;
    std::optional<PlayOutcome> failure_;
    std::string failureMessage_;
    std::optional<ScreenRecord> screens_;
    HeldInput held_;
    InputPacing pacing_{desktop_};
};

}  // namespace dexlane
