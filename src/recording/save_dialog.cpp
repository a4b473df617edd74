#include "recording/save_dialog.h"

#include "base/message_boxes.h"
#include "workspace/password_scramble.h"

namespace dexlane {
namespace {

constexpr ui::Colour kEditableGrey{224, 224, 224};
constexpr ui::Colour kReadOnlyGrey{128, 128, 128};

// Leading and trailing blanks removed.
std::string TrimSpaces(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

SaveDialog::SaveDialog(ui::Toolkit& toolkit, RecordingState& state, std::function<void()> onEveryClose)
    : ui::Form(toolkit, "SaveDialog", "Save", 3750, 2790),
      fileNameLabel(*this, "fileNameLabel", {240, 360, 855, 255}, "Filename:"),
      fileNameBox(*this, "fileNameBox", {1200, 360, 2415, 285}),
      passwordCheck(*this, "passwordCheck", {240, 840, 2895, 255}, "Password Protection"),
      passwordBox(*this, "passwordBox", {1200, 1320, 2415, 285}),
      shortcutCheck(*this, "shortcutCheck", {240, 1800, 2895, 255}, "Create Shortcut on Desktop"),
      saveButton(*this, "saveButton", {720, 2280, 1095, 375}, "Save"),
      doNotSaveButton(*this, "doNotSaveButton", {1920, 2280, 1095, 375}, "Do Not Save"),
      state_(state),
      onEveryClose_(std::move(onEveryClose)) {
    SetBorder(ui::BorderStyle::FixedSingle, false, false, false);
    // The buttons end 2655 twips down: the size is what lies inside the frame.
    SetSizeIsClientArea(true);
    SetShowsInTaskbar(false);
    SetCentred(true);
    passwordBox.SetPasswordChar('*');
    // Only what a workspace file keeps as typed: "é" could not be stored,
    // and "п" would be stored as "?", which any "?" would then match.
    passwordBox.SetCharacterRule({IsStorablePasswordCharacter, "Unacceptable Character",
                               "A password can hold only the characters of an English keyboard: letters "
                               "without accents, digits, blanks and signs such as ! ? @ #."});
    saveButton.SetToolTip("Save the activity in a file");
    saveButton.SetDefault(true);  // Enter in the boxes or on the dialog saves
    doNotSaveButton.SetCancel(true);  // Esc asks, as Do Not Save does
    passwordCheck.OnClick = [this] { PasswordCheckClick(); };
    saveButton.OnClick = [this] { SaveButtonClick(); };
    doNotSaveButton.OnClick = [this] { DoNotSaveButtonClick(); };
}

void SaveDialog::ShowDialog() {
    fileNameBox.SetText("");
    passwordBox.SetText("");
    passwordCheck.SetChecked(false);
    shortcutCheck.SetChecked(false);
    SetPasswordEditable(false);
    state_.SaveDialogOpen = true;
    fileNameBox.Focus();
    ShowModal();
}

void SaveDialog::ShowAgain(Field refused) {
    state_.SaveDialogOpen = true;
    ui::TextBox& box = refused == Field::Password && passwordCheck.Checked() ? passwordBox : fileNameBox;
    box.SelectAll();
    box.Focus();
    ShowModal();
}

void SaveDialog::ResetValues() {
    fileName_.clear();
    password_.clear();
    passwordProtected_ = false;
    shortcutRequested_ = false;
}

void SaveDialog::SetPasswordEditable(bool editable) {
    passwordBox.SetReadOnly(!editable);
    passwordBox.SetBackColour(editable ? kEditableGrey : kReadOnlyGrey);
}

void SaveDialog::PasswordCheckClick() {
    if (!passwordCheck.Checked()) passwordBox.SetText("");
    SetPasswordEditable(passwordCheck.Checked());
}

void SaveDialog::SaveButtonClick() {
    const std::string name = TrimSpaces(fileNameBox.Text());
    if (name.empty()) {
        ShowErrorBox(Kit(), "Please enter the file name");
        fileNameBox.Focus();
        return;
    }
    fileName_ = name;
    if (passwordCheck.Checked()) {
        passwordProtected_ = true;
        if (passwordBox.Text().empty()) {
            ShowErrorBox(Kit(), "Please enter the password", ui::mb::SystemModal);
            passwordBox.Focus();
            return;
        }
        password_ = passwordBox.Text();
    }
    if (shortcutCheck.Checked()) shortcutRequested_ = true;
    state_.RecordingSaved = true;
    Close();
}

void SaveDialog::DoNotSaveButtonClick() {
    if (!UserConfirmsDiscard()) return;
    ResetValues();
    state_.RecordingSaved = true;
    Close();
}

bool SaveDialog::UserConfirmsDiscard() {
    return Kit().ShowMessageBox("Discard this recording?", "Dexlane",
                                ui::mb::YesNo | ui::mb::IconWarning | ui::mb::SecondButtonDefault) ==
           ui::mb::IdYes;
}

// Alt+F4 is the user's way of not saving, asked as Do Not Save asks. The
// program's own close saves nothing either, but leaves the recording
// undealt with, so that its temporary file goes at program end.
bool SaveDialog::OnCloseRequested(ui::CloseReason reason) {
    if (reason == ui::CloseReason::User && !UserConfirmsDiscard()) return false;
    ResetValues();
    if (reason == ui::CloseReason::User) state_.RecordingSaved = true;
    return true;
}

void SaveDialog::OnClosed() {
    if (onEveryClose_) onEveryClose_();
    state_.SaveDialogOpen = false;
}

}  // namespace dexlane
