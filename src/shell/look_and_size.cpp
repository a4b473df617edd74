#include "shell/look_and_size.h"

namespace dexlane {

namespace {

constexpr std::size_t kStoredPrefix = 5;  // the settings are told apart by their first five characters

}  // namespace

LookAndSize::LookAndSize(AppState& state, SettingsFile& settings, const MainWindows& windows)
    : state_(state), settings_(settings), classic_(windows.classic), aqua_(windows.aqua) {}

void LookAndSize::BindCommands() {
    classic_.toggleButton.OnClick = [this] { ToggleClick(classic_); };
    aqua_.toggleButton.OnClick = [this] { ToggleClick(aqua_); };
    classic_.mnuViewAqua.OnClick = [this] { ViewAquaClick(); };
    aqua_.mnuViewClassic.OnClick = [this] { ViewClassicClick(); };
}

// The size first: a window shown before it takes its size is drawn twice.
void LookAndSize::LoadViewSettings(LookWindow window) {
    state_.ViewType = settings_.ReadSetting("ViewType", kViewBasic).substr(0, kStoredPrefix);
    ApplyViewType(state_.ViewType == kViewBasic ? kViewBasic : kViewAdvanced);
    const bool aqua = settings_.ReadSetting("ViewCategory", kViewClassic).substr(0, kStoredPrefix) == kViewFunky;
    state_.ViewCategory = aqua ? kViewFunky : kViewClassic;
    if (window == LookWindow::Show) ApplyViewCategory(state_.ViewCategory);
}

void LookAndSize::SaveViewSettings() {
    settings_.WriteSetting("ViewCategory", state_.ViewCategory == kViewFunky ? kViewFunky : kViewClassic);
    settings_.WriteSetting("ViewType", state_.ViewType == kViewBasic ? kViewBasic : kViewAdvanced);
}

void LookAndSize::ApplyViewCategory(const std::string& category) {
    if (category == kViewFunky) {
        ShowAquaWindow();
    } else {
        ShowClassicWindow();
    }
}

void LookAndSize::ApplyViewType(const std::string& type) {
    if (type == kViewBasic) {
        ShowBasic();
    } else {
        ShowAdvanced();
    }
}

void LookAndSize::ShowAquaWindow() {
    aqua_.Show();
    classic_.Hide();
    state_.ViewCategory = kViewFunky;
}

void LookAndSize::ShowClassicWindow() {
    classic_.Show();
    aqua_.Hide();
    state_.ViewCategory = kViewClassic;
}

void LookAndSize::ShowBasic() {
    if (classic_.fileGrid.Visible()) {
        state_.ViewType = kViewBasic;
        ResizeForGrid(classic_, false);
        ResizeForGrid(aqua_, false);
    }
    SetTogglePicture(classic_, false);
    SetTogglePicture(aqua_, false);
}

void LookAndSize::ShowAdvanced() {
    if (!classic_.fileGrid.Visible()) {
        state_.ViewType = kViewAdvanced;
        ResizeForGrid(classic_, true);
        ResizeForGrid(aqua_, true);
    }
    SetTogglePicture(classic_, true);
    SetTogglePicture(aqua_, true);
}

void LookAndSize::ResizeForGrid(MainWindow& window, bool showGrid) {
    window.fileGrid.SetVisible(showGrid);
    const std::int32_t grid = window.fileGrid.Bounds().height;
    window.Move(window.LeftTwips(), window.TopTwips(), window.WidthTwips(),
                window.HeightTwips() + (showGrid ? grid : -grid));
}

// The picture shows the size the window has; the tip names the one a click gives.
void LookAndSize::SetTogglePicture(MainWindow& window, bool advanced) {
    window.toggleButton.SetPicture(advanced ? "FACE_TOGGLE_ADVANCED" : "FACE_TOGGLE_BASIC");
    window.toggleButton.SetToolTip(advanced ? "Basic Mode" : "Advanced Mode");
}

void LookAndSize::ToggleClick(MainWindow& window) {
    if (state_.ViewType == kViewBasic) {
        ShowAdvanced();
    } else {
        ShowBasic();
    }
    window.fileList.Focus();
}

void LookAndSize::ViewAquaClick() {
    SwitchTo(aqua_, classic_, kViewFunky);
}

void LookAndSize::ViewClassicClick() {
    SwitchTo(classic_, aqua_, kViewClassic);
}

void LookAndSize::SwitchTo(MainWindow& shown, MainWindow& hidden, const char* category) {
    shown.Move(hidden.LeftTwips(), hidden.TopTwips(), shown.WidthTwips(), shown.HeightTwips());
    ApplyViewCategory(category);
    shown.ClearChosenFile();
}

}  // namespace dexlane
