#include "shell/form1.h"

namespace dexlane {

Form1::Form1(ui::Toolkit& toolkit)
    : ui::Form(toolkit, "Form1", "Dexlane", 7080, 2790),
      mnuRecordMouseMove(mnuOptions.AddChild("mnuRecordMouseMove", "Record Mouse Move")),
      mnuPlayMouseMove(mnuOptions.AddChild("mnuPlayMouseMove", "Play Mouse Move")),
      mnuExit(mnuFile.AddChild("mnuExit", "Exit")),
      lstFiles(*this, "lstFiles", {750, 210, 1575, 315}),
      CloseButton(*this, "CloseButton", {3180, 120, 705, 545}, "") {
    SetBorder(ui::BorderStyle::FixedSingle, true, true, false);
    Move(4065, 4245, WidthTwips(), HeightTwips());
    AddMenu(mnuFile);
    AddMenu(mnuOptions);
    mnuOptions.SetVisible(false);
    mnuRecordMouseMove.SetChecked(true);
    mnuPlayMouseMove.SetChecked(true);
    mnuRecordMouseMove.OnClick = [this] { mnuRecordMouseMove.SetChecked(!mnuRecordMouseMove.Checked()); };
    mnuPlayMouseMove.OnClick = [this] { mnuPlayMouseMove.SetChecked(!mnuPlayMouseMove.Checked()); };
    mnuExit.OnClick = [this] { Close(); };
    CloseButton.SetToolTip("Close applications opened by the last workspace");
    CloseButton.SetEnabled(false);
}

}  // namespace dexlane
