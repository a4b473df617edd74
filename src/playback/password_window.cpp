#include "playback/password_window.h"

namespace dexlane {

PasswordWindow::PasswordWindow(ui::Toolkit& toolkit, Desktop& desktop, std::string storedPassword)
    : ui::Form(toolkit, "PasswordWindow", "Dexlane", 3975, 1935),
      promptLabel(*this, "promptLabel", {105, 105, 3735, 435},
                  "This workspace-file is password protected, please enter the password to run this file."),
      passwordLabel(*this, "passwordLabel", {105, 630, 1000, 255}, "&Password:"),
      passwordBox(*this, "passwordBox", {1125, 585, 2700, 315}),
      okButton(*this, "okButton", {1350, 1035, 1095, 345}, "OK"),
      cancelButton(*this, "cancelButton", {2625, 1035, 1095, 345}, "Cancel"),
      giveUpTimer(*this, "giveUpTimer"),
      desktop_(desktop),
      storedPassword_(std::move(storedPassword)) {
    SetBorder(ui::BorderStyle::FixedSingle, true, false, false);
    SetCentred(true);
    passwordBox.SetPasswordChar('*');
    okButton.SetDefault(true);
    cancelButton.SetCancel(true);  // Esc gives up, as in any Windows dialog
    okButton.OnClick = [this] { OkButtonClick(); };
    cancelButton.OnClick = [this] { CancelButtonClick(); };
    giveUpTimer.OnTimer = [this] { CancelButtonClick(); };
    passwordBox.Focus();
}

void PasswordWindow::GiveUpAfter(std::uint32_t milliseconds) {
    giveUpTimer.SetInterval(milliseconds);
    giveUpTimer.SetEnabled(true);
}

void PasswordWindow::OkButtonClick() {
    if (desktop_.Utf8ToAnsi(passwordBox.Text()) == storedPassword_) {
        passwordAccepted_ = true;
        Close();
        return;
    }
    passwordAccepted_ = false;
    Kit().ShowMessageBox("Invalid Password, try again!", "Login", ui::mb::Ok);
    // Select the whole text so that the next try replaces it.
    passwordBox.Focus();
    passwordBox.SelectAll();
}

void PasswordWindow::CancelButtonClick() {
    passwordAccepted_ = false;
    Close();
}

bool PasswordWindow::OnCloseRequested(ui::CloseReason) {
    passwordAccepted_ = false;
    return true;
}

}  // namespace dexlane
