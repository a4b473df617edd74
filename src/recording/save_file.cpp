#include "recording/save_file.h"

#include "recording/error_box.h"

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

SaveFile::SaveFile(ui::Toolkit& toolkit, RecordingState& state, std::function<void()> onEveryClose)
    : ui::Form(toolkit, "SaveFile", "Save", 3750, 2790),
      Label1(*this, "Label1", {240, 360, 855, 255}, "Filename:"),
      FileName(*this, "FileName", {1200, 360, 2415, 285}),
      Check1(*this, "Check1", {240, 840, 2895, 255}, "Password Protection"),
      Password(*this, "Password", {1200, 1320, 2415, 285}),
      Check2(*this, "Check2", {240, 1800, 2895, 255}, "Create Shortcut on Desktop"),
      Command1(*this, "Command1", {720, 2280, 1095, 375}, "Save"),
      Command2(*this, "Command2", {1920, 2280, 1095, 375}, "Do Not Save"),
      state_(state),
      onEveryClose_(std::move(onEveryClose)) {
    SetBorder(ui::BorderStyle::FixedSingle, false, false, false);
    // The buttons end 2655 twips down: the size is what lies inside the frame.
    SetSizeIsClientArea(true);
    SetShowsInTaskbar(false);
    SetCentred(true);
    Password.SetPasswordChar('*');
    Command1.SetToolTip("Save the activity in a file");
    Command1.SetDefault(true);  // Enter in the boxes or on the dialog saves
    Check1.OnClick = [this] { Check1Click(); };
    Command1.OnClick = [this] { Command1Click(); };
    Command2.OnClick = [this] { Command2Click(); };
}

void SaveFile::ShowDialog() {
    FileName.SetText("");
    Password.SetText("");
    Check1.SetChecked(false);
    Check2.SetChecked(false);
    SetPasswordEditable(false);
    state_.SaveDialogOpen = true;
    FileName.Focus();
    ShowModal();
}

void SaveFile::ResetValues() {
    SaveFileName_.clear();
    SavePassword_.clear();
    PasswordProtect_ = false;
    ShortcutRequested_ = false;
}

void SaveFile::SetPasswordEditable(bool editable) {
    Password.SetReadOnly(!editable);
    Password.SetBackColour(editable ? kEditableGrey : kReadOnlyGrey);
}

void SaveFile::Check1Click() {
    if (!Check1.Checked()) Password.SetText("");
    SetPasswordEditable(Check1.Checked());
}

void SaveFile::Command1Click() {
    const std::string name = TrimSpaces(FileName.Text());
    if (name.empty()) {
        ShowErrorBox(Kit(), "Please enter the file name");
        FileName.Focus();
        return;
    }
    SaveFileName_ = name;
    if (Check1.Checked()) {
        PasswordProtect_ = true;
        if (Password.Text().empty()) {
            ShowErrorBox(Kit(), "Please enter the password", ui::mb::SystemModal);
            Password.Focus();
            return;
        }
        SavePassword_ = Password.Text();
    }
    if (Check2.Checked()) ShortcutRequested_ = true;
    state_.RecordingSaved = true;
    Close();
}

void SaveFile::Command2Click() {
    ResetValues();
    state_.RecordingSaved = true;
    Close();
}

// Alt+F4 is the user's way of not saving. The program's own close saves
// nothing either, but leaves the recording undealt with, so that its
// temporary file goes at program end.
bool SaveFile::OnCloseRequested(ui::CloseReason reason) {
    ResetValues();
    if (reason == ui::CloseReason::User) state_.RecordingSaved = true;
    return true;
}

void SaveFile::OnClosed() {
    if (onEveryClose_) onEveryClose_();
    state_.SaveDialogOpen = false;
}

}  // namespace dexlane
