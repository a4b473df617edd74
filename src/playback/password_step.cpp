#include "playback/password_step.h"

#include "playback/password_window.h"
#include "workspace/password_scramble.h"

namespace dexlane {

PasswordStep::PasswordStep(Desktop& desktop, ui::Toolkit& toolkit) : desktop_(desktop), toolkit_(toolkit) {}

PasswordOutcome PasswordStep::Ask(PlaybackSession& session) {
    if (!session.IsOpen()) return RefuseUnreadable(session);
    if (session.PeekRecordKind() != kPasswordRecordKind) return PasswordOutcome::Accepted;
    session.ReadRecordKind();
    // The length is checked against the bytes left before anything is allocated.
    const std::optional<PasswordRecord> record = session.Reader().ReadPasswordBody();
    if (!record) return RefuseUnreadable(session);
    storedPassword_ = ScramblePassword(record->ScrambledPassword, kUnscrambleMode).value_or(std::string());
    PasswordWindow form(toolkit_, desktop_, storedPassword_);
    if (session.Request().exitAfterwards) form.GiveUpAfter(PlayRequest::kUnattendedPasswordMs);
    form.ShowModal();
    return form.PasswordAccepted() ? PasswordOutcome::Accepted : PasswordOutcome::GivenUp;
}

PasswordOutcome PasswordStep::RefuseUnreadable(PlaybackSession& session) {
    session.Tell(PlayOutcome::FileUnusable, "Error reading the password from the recorded file.",
                 ui::mb::SystemModal);
    return PasswordOutcome::Unreadable;
}

}  // namespace dexlane
