// Form5: the password window, shown modally before a protected workspace file
// plays. It keeps whether the right password was given; OK with a wrong one
// shows a message and lets the user try again.
#pragma once

#include <string>

#include "platform/ui.h"

namespace dexlane {

class Form5 : public ui::Form {
public:
    Form5(ui::Toolkit& toolkit, std::string storedPassword);

    // True only after OK with the stored password; Cancel and the close box leave it false.
    bool PasswordAccepted() const { return passwordAccepted_; }

    ui::Label Label1;
    ui::Label lblLabels;
    ui::TextBox txtPassword;
    ui::Button Command1;
    ui::Button Command2;

private:
    void Command1Click();
    void Command2Click();
    bool OnCloseRequested(ui::CloseReason reason) override;

    std::string storedPassword_;
    bool passwordAccepted_ = false;
};

}  // namespace dexlane
