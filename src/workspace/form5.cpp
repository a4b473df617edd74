#include "workspace/form5.h"

namespace dexlane {

Form5::Form5(ui::Toolkit& toolkit, std::string storedPassword)
    : ui::Form(toolkit, "Form5", "Dexlane", 3975, 1935),
      Label1(*this, "Label1", {105, 105, 3735, 435},
             "This workspace-file is password protected, please enter the password to run this file."),
      lblLabels(*this, "lblLabels", {105, 630, 1000, 255}, "&Password:"),
      txtPassword(*this, "txtPassword", {1125, 585, 2700, 315}),
      Command1(*this, "Command1", {1350, 1035, 1095, 345}, "OK"),
      Command2(*this, "Command2", {2625, 1035, 1095, 345}, "Cancel"),
      storedPassword_(std::move(storedPassword)) {
    SetBorder(ui::BorderStyle::FixedSingle, true, false, false);
    SetCentred(true);
    txtPassword.SetPasswordChar('*');
    Command1.SetDefault(true);
    Command2.SetCancel(true);  // Esc gives up, as in any Windows dialog
    Command1.OnClick = [this] { Command1Click(); };
    Command2.OnClick = [this] { Command2Click(); };
    txtPassword.Focus();
}

void Form5::Command1Click() {
    if (txtPassword.Text() == storedPassword_) {
        passwordAccepted_ = true;
        Close();
        return;
    }
    passwordAccepted_ = false;
    Kit().ShowMessageBox("Invalid Password, try again!", "Login", ui::mb::Ok);
    // Select the whole text so that the next try replaces it.
    txtPassword.Focus();
    txtPassword.SelectAll();
}

void Form5::Command2Click() {
    passwordAccepted_ = false;
    Close();
}

bool Form5::OnCloseRequested(ui::CloseReason) {
    passwordAccepted_ = false;
    return true;
}

}  // namespace dexlane
