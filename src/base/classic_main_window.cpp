#include "base/classic_main_window.h"

namespace dexlane {

ClassicMainWindow::ClassicMainWindow(ui::Toolkit& toolkit)
    : MainWindow(toolkit, ClassicLook()),
      mnuNew(mnuPopup.AddChild("mnuNew", "&New")),
      mnuOpen(AddAfterSeparator(mnuPopup, "mnuPopupSeparator1", "mnuOpen", "&Open")),
      mnuClose(mnuPopup.AddChild("mnuClose", "&Close")),
      mnuHelp(AddAfterSeparator(mnuPopup, "mnuPopupSeparator2", "mnuHelp", "Dexlane Help")),
      mnuUpdates(mnuPopup.AddChild("mnuUpdates", "Check for Updates")),
      mnuAbout(mnuPopup.AddChild("mnuAbout", "About")),
      mnuLoadApplication(
          AddAfterSeparator(mnuPopup, "mnuPopupSeparator3", "mnuLoadApplication", "&Open Dexlane")),
      mnuExit(mnuPopup.AddChild("mnuExit", "&Exit")),
      mnuSysTrayFilesList(mnuOpen, "mnuSysTrayFilesList", "-"),
      mnuRecordMouseMove(mnuOptions.AddChild("mnuRecordMouseMove", "Record Mouse Move")),
      mnuPlayMouseMove(mnuOptions.AddChild("mnuPlayMouseMove", "Play Mouse Move")),
      afterPlaybackTimer(*this, "afterPlaybackTimer") {
    mnuPopup.SetVisible(false);
    mnuOptions.SetVisible(false);
    AddMenu(mnuPopup);
    AddMenu(mnuOptions);
    mnuRecordMouseMove.SetChecked(true);
    mnuPlayMouseMove.SetChecked(true);
    mnuRecordMouseMove.OnClick = [this] { mnuRecordMouseMove.SetChecked(!mnuRecordMouseMove.Checked()); };
    mnuPlayMouseMove.OnClick = [this] { mnuPlayMouseMove.SetChecked(!mnuPlayMouseMove.Checked()); };
    afterPlaybackTimer.SetInterval(1);
}

}  // namespace dexlane
