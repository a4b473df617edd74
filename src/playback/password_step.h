// The password step of a playback: reads the password record at the start of
// the file the session has open and, when there is one, asks the user for the
// password in PasswordWindow.
#pragma once

#include <string>

#include "platform/desktop.h"
#include "platform/ui.h"
#include "playback/playback_session.h"

namespace dexlane {

enum class PasswordOutcome {
    Accepted,    // the file has no password, or the right one was given
    GivenUp,     // the user cancelled the password window
    Unreadable,  // the password record is damaged, or no file is open
};

class PasswordStep {
public:
    PasswordStep(Desktop& desktop, ui::Toolkit& toolkit);

    // Reads the password record, when the session's file starts with one, and
    // asks for the password. A record that is cut off or claims more bytes
    // than the file holds, and a session without an open file, are reported
    // as the session tells failures: whether such a file is protected cannot
    // be told. A playback that runs unattended gives up after a minute.
    PasswordOutcome Ask(PlaybackSession& session);

    const std::string& StoredPassword() const { return storedPassword_; }

private:
    PasswordOutcome RefuseUnreadable(PlaybackSession& session);

    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    std::string storedPassword_;
};

}  // namespace dexlane
