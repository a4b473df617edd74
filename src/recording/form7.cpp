#include "recording/form7.h"

namespace dexlane {

Form7::Form7(ui::Toolkit& toolkit)
    : ui::Form(toolkit, "Form7", "Dexlane", 4425, 1200),
      Label1(*this, "Label1", {120, 120, 4185, 435},
             "You are about to overwrite an existing file. Would you like to continue?"),
      Command1(*this, "Command1", {1020, 675, 1095, 375}, "Yes"),
      Command2(*this, "Command2", {2310, 675, 1095, 375}, "No") {
    SetBorder(ui::BorderStyle::FixedSingle, true, false, false);
    SetSizeIsClientArea(true);
    SetCentred(true);
    Command1.SetDefault(true);
    Command1.OnClick = [this] { Answer(true); };
    Command2.OnClick = [this] { Answer(false); };
}

void Form7::Ask() {
    OverwriteAnswer_ = false;  // the close box leaves it so
    Command1.Focus();
    ShowModal();
}

void Form7::Answer(bool overwrite) {
    OverwriteAnswer_ = overwrite;
    Close();
}

}  // namespace dexlane
