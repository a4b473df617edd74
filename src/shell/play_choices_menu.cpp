#include "shell/play_choices_menu.h"

#include <charconv>
#include <iterator>
#include <string>

#include "shell/runs_dialog.h"

namespace dexlane {
namespace {

struct SpeedItem {
    double speed;
    ui::MenuItem& (*item)(MainWindow&);
    const char* stored;
};
const SpeedItem kSpeedItems[] = {
    {0.5, [](MainWindow& w) -> ui::MenuItem& { return w.mnuSpeedHalf; }, "0.5"},
    {1.0, [](MainWindow& w) -> ui::MenuItem& { return w.mnuSpeedNormal; }, "1"},
    {2.0, [](MainWindow& w) -> ui::MenuItem& { return w.mnuSpeedDouble; }, "2"},
    {4.0, [](MainWindow& w) -> ui::MenuItem& { return w.mnuSpeedFourTimes; }, "4"},
};

}  // namespace

PlayChoicesMenu::PlayChoicesMenu(ui::Toolkit& toolkit, SettingsFile& settings, const MainWindows& windows,
                                 PlayChoices& choices)
    : toolkit_(toolkit), settings_(settings), classic_(windows.classic), aqua_(windows.aqua), choices_(choices) {}

void PlayChoicesMenu::BindCommands() {
    for (MainWindow* window : {static_cast<MainWindow*>(&classic_), &aqua_}) {
        for (const SpeedItem& entry : kSpeedItems)
            entry.item(*window).OnClick = [this, speed = entry.speed] { ChooseSpeed(speed); };
        window->mnuSpeedRepeat.OnClick = [this] { AskForRuns(); };
    }
    ShowChoices();
}

void PlayChoicesMenu::LoadChoices() {
    const std::string speed = settings_.ReadSetting(kPlaySpeedKey, "1");
    for (const SpeedItem& entry : kSpeedItems)
        if (speed == entry.stored) choices_.speed = entry.speed;
    const std::string runs = settings_.ReadSetting(kPlayRunsKey, "1");
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(runs.data(), runs.data() + runs.size(), value);
    if (error == std::errc() && end == runs.data() + runs.size() && value >= 1 &&
        value <= RunsDialog::kMostRuns)
        choices_.runs = value;
    ShowChoices();
}

void PlayChoicesMenu::SaveChoices() {
    for (const SpeedItem& entry : kSpeedItems)
        if (entry.speed == choices_.speed) settings_.WriteSetting(kPlaySpeedKey, entry.stored);
    settings_.WriteSetting(kPlayRunsKey, std::to_string(choices_.runs));
}

void PlayChoicesMenu::ChooseSpeed(double speed) {
    choices_.speed = speed;
    ShowChoices();
}

void PlayChoicesMenu::AskForRuns() {
    RunsDialog dialog(toolkit_, choices_.runs);
    dialog.ShowModal();
    if (dialog.Chosen()) choices_.runs = *dialog.Chosen();
    ShowChoices();
}

void PlayChoicesMenu::ShowChoices() {
    for (MainWindow* window : {static_cast<MainWindow*>(&classic_), &aqua_}) {
        for (const SpeedItem& entry : kSpeedItems)
            entry.item(*window).SetChecked(entry.speed == choices_.speed);
    }
}

}  // namespace dexlane
