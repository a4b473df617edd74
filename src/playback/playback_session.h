// The workspace file being played, the keys and buttons the playback holds
// down, and the one way a playback is stopped by a failure. The file is opened
// by the interpreter and closed exactly once, by the interpreter's end, by
// AbortPlayback or by the program's shutdown.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/app_state.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "playback/held_input.h"
#include "playback/input_pacing.h"
#include "workspace/workspace_reader.h"

namespace dexlane {

class PlaybackSession {
public:
    PlaybackSession(Desktop& desktop, ui::Toolkit& toolkit, AppState& state);
    PlaybackSession(const PlaybackSession&) = delete;
    PlaybackSession& operator=(const PlaybackSession&) = delete;

    // Opens the file named by CurrentWorkspacePath; on failure the playback has
    // been stopped with a message naming the file. PlayFileClosed stays set
    // until the caller has read the file's opening.
    bool Open();
    bool IsEmpty() const;
    WorkspaceReader& Reader() { return *reader_; }
    // Idempotent; sets PlayFileClosed.
    void Close();

    // The next RecordKind, 0 when the file ended cleanly. A file that ends
    // inside a record stops the playback with a message, and then also gives 0.
    std::int32_t ReadRecordKind();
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
    void AbortPlayback(const std::string& message);

    // What the playback has pressed and not released yet.
    HeldInput& Held() { return held_; }
    void ReleaseHeldInput() { held_.ReleaseAll(desktop_); }

    // When the next recorded input is due.
    InputPacing& Pacing() { return pacing_; }

private:
    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    AppState& state_;
    std::unique_ptr<InputStream> file_;
    std::optional<WorkspaceReader> reader_;
    HeldInput held_;
    InputPacing pacing_{desktop_};
};

}  // namespace dexlane
