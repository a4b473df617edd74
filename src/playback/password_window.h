// PasswordWindow: the password window, shown modally before a protected workspace file
// plays. It keeps whether the right password was given; OK with a wrong one
// shows a message and lets the user try again.
#pragma once

#include <string>

#include "platform/desktop.h"
#include "platform/ui.h"

namespace dexlane {

class PasswordWindow : public ui::Form {
public:
    // storedPassword in the ANSI code page, as the file holds it; the typed
    // password is compared in that code page too, as it was stored.
    PasswordWindow(ui::Toolkit& toolkit, Desktop& desktop, std::string storedPassword);

    // True only after OK with the stored password; Cancel and the close box leave it false.
    bool PasswordAccepted() const { return passwordAccepted_; }
    // Closes the window as Cancel does when nobody has given the password
    // within milliseconds, for a playback that runs unattended.
    void GiveUpAfter(std::uint32_t milliseconds);

    ui::Label promptLabel;
    ui::Label passwordLabel;
    ui::TextBox passwordBox;
    ui::Button okButton;
    ui::Button cancelButton;
    ui::Timer giveUpTimer;

private:
    void OkButtonClick();
    void CancelButtonClick();
    bool OnCloseRequested(ui::CloseReason reason) override;

    Desktop& desktop_;
    std::string storedPassword_;
    bool passwordAccepted_ = false;
};

}  // namespace dexlane
