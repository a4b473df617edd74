#include "recording/overwrite_prompt.h"

namespace dexlane {

OverwritePrompt::OverwritePrompt(ui::Toolkit& toolkit)
    : ui::Form(toolkit, "OverwritePrompt", "Dexlane", 4425, 1200),
      questionLabel(*this, "questionLabel", {120, 120, 4185, 435},
                    "You are about to overwrite an existing file. Would you like to continue?"),
      yesButton(*this, "yesButton", {1020, 675, 1095, 375}, "Yes"),
      noButton(*this, "noButton", {2310, 675, 1095, 375}, "No") {
    SetBorder(ui::BorderStyle::FixedSingle, true, false, false);
    SetSizeIsClientArea(true);
    SetCentred(true);
    yesButton.SetDefault(true);
    yesButton.OnClick = [this] { Answer(true); };
    noButton.OnClick = [this] { Answer(false); };
}

void OverwritePrompt::Ask() {
    OverwriteAnswer_ = false;  // the close box leaves it so
    yesButton.Focus();
    ShowModal();
}

void OverwritePrompt::Answer(bool overwrite) {
    OverwriteAnswer_ = overwrite;
    Close();
}

}  // namespace dexlane
