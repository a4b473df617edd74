#include "playback/playback_session.h"

#include "base/message_boxes.h"
#include "workspace/closing_screen_record.h"

namespace dexlane {

PlaybackSession::PlaybackSession(Desktop& desktop, ui::Toolkit& toolkit, AppState& state,
                                 const EscapeWatch& escapeWatch)
    : desktop_(desktop), toolkit_(toolkit), state_(state), escapeWatch_(escapeWatch) {}

FileStatus PlaybackSession::Open(const PlayRequest& request) {
    Close();
    request_ = request;
    scaling_ = PauseScaling(request.speed);
    openStatus_ = FileStatus::Ok;
    file_ = desktop_.Files().OpenRead(request_.path, &openStatus_);
    if (file_ == nullptr) {
        if (openStatus_ == FileStatus::Ok) openStatus_ = FileStatus::IoError;
        return openStatus_;
    }
    reader_.emplace(*file_);
    const VersionHeader header = ReadVersionHeader(*reader_);
    version_ = header.version;
    peekedKind_ = header.firstKind;
    // The screen record stands after the last event, but placing the first
    // window needs it: it is found from the end of the file, and the events
    // are then read from where they start.
    const std::uint64_t opening = file_->Position();
    screens_ = ReadClosingScreenRecord(*file_);
    if (!file_->Seek(opening)) {
        Close();
        return openStatus_ = FileStatus::IoError;
    }
    return FileStatus::Ok;
}

const ScreenWindowRecord* PlaybackSession::RecordedScreenWindow(std::int32_t windowCounter) const {
    if (!screens_) return nullptr;
    for (const ScreenWindowRecord& window : screens_->windows)
        if (window.WindowCounter == windowCounter) return &window;
    return nullptr;
}

bool PlaybackSession::IsEmpty() const {
    return file_ == nullptr || file_->Size() == 0;
}

void PlaybackSession::Close() {
    reader_.reset();
    file_.reset();
    version_ = kVersionUnreadable;
    peekedKind_.reset();
    screens_.reset();
    state_.PlayFileClosed = true;
}

std::int32_t PlaybackSession::ReadRecordKind() {
    if (!reader_) return 0;
    if (const std::optional<std::int32_t> kind = PeekRecordKind()) {
        peekedKind_.reset();
        return *kind;
    }
    AbortOnDamage();
    return 0;
}

std::optional<std::int32_t> PlaybackSession::PeekRecordKind() {
    // A reader that has stopped keeps where the record it could not read began.
    if (!peekedKind_ && reader_ && !reader_->Stopped()) peekedKind_ = reader_->ReadRecordKind();
    return peekedKind_;
}

void PlaybackSession::AbortWithoutFile() {
    if (openStatus_ == FileStatus::Ok) {
        state_.EscapePlay = true;
        return;
    }
    AbortPlayback(PlayOutcome::FileUnusable,
                  "Cannot open the workspace file '" + Path() + "': " + Describe(openStatus_) + ".");
}

void PlaybackSession::AbortOnNoRecording() {
    AbortPlayback(PlayOutcome::FileUnusable, "The workspace file '" + Path() +
                                                 "' holds no recording: it is empty or ends after its "
                                                 "opening. It cannot be played.");
}

void PlaybackSession::AbortOnDamage() {
    if (!reader_ || reader_->State() != ReaderState::Truncated) return;
    AbortPlayback(PlayOutcome::FileUnusable, "The workspace file '" + Path() +
                                                 "' is damaged: it ends in the middle of a record at byte " +
                                                 std::to_string(reader_->RecordOffset()) +
                                                 ". The rest of it cannot be played.");
}

void PlaybackSession::AbortOnMisplacedRecord(std::int32_t kind) {
    if (!reader_) return;
    AbortPlayback(PlayOutcome::FileUnusable, "The workspace file '" + Path() +
                                                 "' is damaged: a record of kind " + std::to_string(kind) +
                                                 " at byte " + std::to_string(reader_->RecordOffset()) +
                                                 " does not belong there. The rest of it cannot be played.");
}

void PlaybackSession::AbortPlayback(PlayOutcome outcome, const std::string& message) {
    state_.PlayFileClosed = true;
    state_.EscapePlay = true;
    Close();
    ReleaseHeldInput();
    Tell(outcome, message);
}

void PlaybackSession::Tell(PlayOutcome outcome, const std::string& message, std::uint32_t flags) {
    Note(outcome, message);
    if (!request_.exitAfterwards) ShowErrorBox(toolkit_, message, flags);
}

void PlaybackSession::Note(PlayOutcome outcome, const std::string& message) {
    failure_ = outcome;
    failureMessage_ = message;
}

PlayOutcome PlaybackSession::Outcome() const {
    if (failure_) return *failure_;
    return state_.EscapePlay ? PlayOutcome::Stopped : PlayOutcome::Complete;
}

void PlaybackSession::ClearOutcome() {
    failure_.reset();
    failureMessage_.clear();
}

bool PlaybackSession::StopRequested() {
    if (escapeWatch_.EscapeTyped()) state_.EscapePlay = true;
    return state_.EscapePlay;
}

}  // namespace dexlane
