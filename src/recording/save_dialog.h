// SaveDialog: the dialog that names a stopped recording, optionally with a
// password and a desktop shortcut. It keeps the user's choice until
// ResetValues; an empty name means the user chose not to save.
#pragma once

#include <functional>
#include <string>

#include "platform/ui.h"
#include "recording/recording_state.h"

namespace dexlane {

class SaveDialog : public ui::Form {
public:
    // onEveryClose runs whenever the dialog closes, whatever the cause.
    SaveDialog(ui::Toolkit& toolkit, RecordingState& state, std::function<void()> onEveryClose);

    // The box a refusal of the last entry points at when the dialog comes back.
    enum class Field { Name, Password };

    // Shows the dialog modally with empty fields; returns when it has closed.
    void ShowDialog();
    // Shows it again after the entry was refused, with every field as the
    // user left it and the refused one's text selected, so that typing
    // replaces it.
    void ShowAgain(Field refused);

    const std::string& FileName() const { return fileName_; }
    const std::string& Password() const { return password_; }
    bool PasswordProtected() const { return passwordProtected_; }
    bool ShortcutRequested() const { return shortcutRequested_; }
    void ResetValues();

    ui::Label fileNameLabel;
    ui::TextBox fileNameBox;
    ui::CheckBox passwordCheck;
    ui::TextBox passwordBox;
    ui::CheckBox shortcutCheck;
    ui::Button saveButton;
    ui::Button doNotSaveButton;

private:
    void PasswordCheckClick();
    void SaveButtonClick();
    void DoNotSaveButtonClick();
    // A finished recording goes only when the user says so; false keeps the dialog.
    bool UserConfirmsDiscard();
    void SetPasswordEditable(bool editable);
    bool OnCloseRequested(ui::CloseReason reason) override;
    void OnClosed() override;

    RecordingState& state_;
    std::function<void()> onEveryClose_;
    std::string fileName_;
    std::string password_;
    bool passwordProtected_ = false;
    bool shortcutRequested_ = false;
};

}  // namespace dexlane
