#include "shell/runs_dialog.h"

#include <charconv>
#include <string>

namespace dexlane {

RunsDialog::RunsDialog(ui::Toolkit& toolkit, std::int32_t runs)
    : ui::Form(toolkit, "RunsDialog", "Repeat", 4200, 1830),
      runsLabel(*this, "runsLabel", {150, 240, 2100, 255}, "&Play each file"),
      runsBox(*this, "runsBox", {2250, 195, 900, 315}),
      timesLabel(*this, "timesLabel", {3240, 240, 800, 255}, "times"),
      okButton(*this, "okButton", {1560, 840, 1095, 345}, "OK"),
      cancelButton(*this, "cancelButton", {2850, 840, 1095, 345}, "Cancel") {
    SetBorder(ui::BorderStyle::FixedSingle, true, false, false);
    SetCentred(true);
    okButton.SetDefault(true);
    cancelButton.SetCancel(true);
    okButton.OnClick = [this] { OkButtonClick(); };
    cancelButton.OnClick = [this] { Close(); };
    runsBox.SetText(std::to_string(runs));
    runsBox.Focus();
    runsBox.SelectAll();
}

void RunsDialog::OkButtonClick() {
    const std::string text = runsBox.Text();
    std::int32_t runs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), runs);
    if (error != std::errc() || end != text.data() + text.size() || runs < 1 || runs > kMostRuns) {
        Kit().ShowMessageBox(
            "Please enter a whole number of runs from 1 to " + std::to_string(kMostRuns) + ".", "Repeat",
            ui::mb::Ok | ui::mb::IconWarning);
        runsBox.Focus();
        runsBox.SelectAll();
        return;
    }
    chosen_ = runs;
    Close();
}

}  // namespace dexlane
