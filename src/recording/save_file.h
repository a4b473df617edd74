// SaveFile: the dialog that names a stopped recording, optionally with a
// password and a desktop shortcut. It keeps the user's choice until
// ResetValues; an empty name means the user chose not to save.
#pragma once

#include <functional>
#include <string>

#include "platform/ui.h"
#include "recording/recording_state.h"

namespace dexlane {

class SaveFile : public ui::Form {
public:
    // onEveryClose runs whenever the dialog closes, whatever the cause.
    SaveFile(ui::Toolkit& toolkit, RecordingState& state, std::function<void()> onEveryClose);

    // Shows the dialog modally with empty fields; returns when it has closed.
    void ShowDialog();

    const std::string& Get_SaveFileName() const { return SaveFileName_; }
    const std::string& Get_PassWord() const { return SavePassword_; }
    bool Do_PassWordProtect() const { return PasswordProtect_; }
    bool Do_CreateShortcut() const { return ShortcutRequested_; }
    void ResetValues();

    ui::Label Label1;
    ui::TextBox FileName;
    ui::CheckBox Check1;
    ui::TextBox Password;
    ui::CheckBox Check2;
    ui::Button Command1;
    ui::Button Command2;

private:
    void Check1Click();
    void Command1Click();
    void Command2Click();
    void SetPasswordEditable(bool editable);
    bool OnCloseRequested(ui::CloseReason reason) override;
    void OnClosed() override;

    RecordingState& state_;
    std::function<void()> onEveryClose_;
    std::string SaveFileName_;
    std::string SavePassword_;
    bool PasswordProtect_ = false;
    bool ShortcutRequested_ = false;
};

}  // namespace dexlane
