#include "playback/playback_session.h"

#include "base/message_boxes.h"

namespace dexlane {

PlaybackSession::PlaybackSession(Desktop& desktop, ui::Toolkit& toolkit, AppState& state)
    : desktop_(desktop), toolkit_(toolkit), state_(state) {}

bool PlaybackSession::Open() {
    Close();
    FileStatus status = FileStatus::Ok;
    file_ = desktop_.Files().OpenRead(state_.CurrentWorkspacePath, &status);
    if (file_ == nullptr) {
        AbortPlayback("Cannot open the workspace file '" + state_.CurrentWorkspacePath +
                      "': " + Describe(status) + ".");
        return false;
    }
    reader_.emplace(*file_);
    return true;
}

bool PlaybackSession::IsEmpty() const {
    return file_ == nullptr || file_->Size() == 0;
}

void PlaybackSession::Close() {
    reader_.reset();
    file_.reset();
    state_.PlayFileClosed = true;
}

std::int32_t PlaybackSession::ReadRecordKind() {
    if (!reader_) return 0;
    if (const std::optional<std::int32_t> kind = reader_->ReadRecordKind()) return *kind;
    AbortOnDamage();
    return 0;
}

void PlaybackSession::AbortOnDamage() {
    if (!reader_ || reader_->State() != ReaderState::Truncated) return;
    AbortPlayback("The workspace file '" + state_.CurrentWorkspacePath +
                  "' is damaged: it ends in the middle of a record at byte " +
                  std::to_string(reader_->RecordOffset()) + ". The rest of it cannot be played.");
}

void PlaybackSession::AbortOnMisplacedRecord(std::int32_t kind) {
    if (!reader_) return;
    AbortPlayback("The workspace file '" + state_.CurrentWorkspacePath + "' is damaged: a record of kind " +
                  std::to_string(kind) + " at byte " + std::to_string(reader_->RecordOffset()) +
                  " does not belong there. The rest of it cannot be played.");
}

void PlaybackSession::AbortPlayback(const std::string& message) {
    state_.PlayFileClosed = true;
    state_.EscapePlay = true;
    Close();
    ReleaseHeldInput();
    ShowErrorBox(toolkit_, message);
}

}  // namespace dexlane
