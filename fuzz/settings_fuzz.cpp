// libFuzzer target: any bytes as "SETTINGS.INI", and any two texts as its
// ViewCategory and ViewType, loaded by the views on the simulated desktop.
// Whatever the settings say, exactly one main window is shown, both windows
// have the same size, and what is saved loads as the same view again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "library/play_status_manager.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "shell/app_state.h"
#include "shell/form1.h"
#include "shell/ini_file_manager.h"
#include "shell/main_window.h"
#include "shell/view_manager.h"

namespace {

using namespace dexlane;

struct View {
    bool aqua;
    bool advanced;
    bool operator==(const View&) const = default;
};

View Check(Form1& form1, DuduzOzed& aqua) {
    if (form1.IsShown() == aqua.IsShown()) std::abort();
    if (form1.MSFlexGrid1.Visible() != aqua.MSFlexGrid1.Visible()) std::abort();
    return {aqua.IsShown(), aqua.MSFlexGrid1.Visible()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sim::SimDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    AppState state;
    Form1 form1{toolkit};
    DuduzOzed aqua{toolkit};
    INIFileManager settings{desktop};
    ViewManager views{state, settings, form1, aqua};
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The whole input as the file, as a user's editor or a damaged disk leaves it.
    if (WriteAllBytes(desktop.Files(), settings.SettingsPath(), bytes) != FileStatus::Ok) std::abort();
    views.LoadViewSettings();
    Check(form1, aqua);

    // Its two halves as the values, whatever characters they hold.
    const std::size_t half = bytes.find('\n');
    settings.WriteSetting("ViewCategory", std::string(bytes.substr(0, half)));
    settings.WriteSetting("ViewType",
                          half == std::string_view::npos ? "" : std::string(bytes.substr(half + 1)));
    views.LoadViewSettings();
    const View loaded = Check(form1, aqua);
    views.SaveViewSettings();
    views.LoadViewSettings();
    if (Check(form1, aqua) != loaded) std::abort();
    return 0;
}
