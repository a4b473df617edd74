#include "shell/program.h"

namespace dexlane {

Program::Program(Desktop& desktop, ui::Toolkit& toolkit)
    : desktop_(desktop),
      toolkit_(toolkit),
      form1_(toolkit_),
      duduzOzed_(toolkit_),
      playStatus_(desktop_, toolkit_, state_, form1_, duduzOzed_),
      menus_(desktop_, toolkit_, state_, form1_, duduzOzed_, playStatus_),
      settings_(desktop_),
      views_(state_, settings_, form1_, duduzOzed_),
      shapes_(desktop_, toolkit_) {
    views_.BindCommands();
    for (MainWindow* window : {static_cast<MainWindow*>(&form1_), static_cast<MainWindow*>(&duduzOzed_)})
        window->OnCloseRequest = [this](ui::CloseReason reason) { return MainWindowCloseRequested(reason); };
}

void Program::CreateAquaWindow() {
    duduzOzed_.Move(form1_.LeftTwips(), form1_.TopTwips(), duduzOzed_.WidthTwips(), duduzOzed_.HeightTwips());
    shapes_.MakeWindowTranslucent(duduzOzed_);
    duduzOzed_.lstFiles.ClearSelection();
}

bool Program::StartUp() {
    CreateAquaWindow();
    shapes_.ShapeMainWindows(form1_, duduzOzed_);
    views_.LoadViewSettings();
    // Without the macro folder the program ends. The windows go without their
    // close handling: pruning against the empty lists would empty the run log.
    if (menus_.RefreshFileLists() < 0) {
        duduzOzed_.Close();
        form1_.Close();
        return false;
    }
    // Nothing has been played yet that the Close commands could close.
    form1_.CloseButton.SetEnabled(false);
    form1_.mnuClose.SetEnabled(false);
    duduzOzed_.CloseButton.SetEnabled(false);
    form1_.lstFiles.ClearSelection();
    duduzOzed_.lstFiles.ClearSelection();
    return true;
}

// Until the program lives in the tray, closing a main window ends it.
bool Program::MainWindowCloseRequested(ui::CloseReason) {
    shapes_.HideStatusWindow();
    views_.SaveViewSettings();
    playStatus_.PruneRunLog();
    ending_ = true;
    return true;
}

}  // namespace dexlane
