#include "library/about_box.h"

namespace dexlane {

AboutBox::AboutBox(ui::Toolkit& toolkit)
    : ui::Form(toolkit, "AboutBox", "Dexlane", 3900, 1500),
      versionLabel(*this, "versionLabel", {240, 240, 3420, 255}, "Dexlane Version 3.0"),
      okButton(*this, "okButton", {1380, 660, 1095, 345}, "OK") {
    SetBorder(ui::BorderStyle::FixedSingle, true, false, false);
    SetCentred(true);
    okButton.SetDefault(true);
    okButton.SetCancel(true);  // Esc closes it too, as any Windows dialog
    okButton.OnClick = [this] { Close(); };
}

}  // namespace dexlane
