// libFuzzer target: any bytes as "SETTINGS.INI", and any two texts as its
// ViewCategory and ViewType, loaded by the look and size of the main windows
// on the simulated desktop.
// Whatever the settings say, exactly one main window is shown, both windows
// have the same size, and what is saved loads as the same view again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/app_state.h"
#include "base/classic_main_window.h"
#include "base/main_window.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "shell/look_and_size.h"
#include "shell/settings_file.h"

namespace {

using namespace dexlane;

struct View {
    bool aqua;
    bool advanced;
    bool operator==(const View&) const = default;
};

View Check(ClassicMainWindow& classic, AquaMainWindow& aqua) {
    if (classic.IsShown() == aqua.IsShown()) std::abort();
    if (classic.fileGrid.Visible() != aqua.fileGrid.Visible()) std::abort();
    return {aqua.IsShown(), aqua.fileGrid.Visible()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sim::SimDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    AppState state;
    ClassicMainWindow classic{toolkit};
    AquaMainWindow aqua{toolkit};
    SettingsFile settings{desktop};
    LookAndSize views{state, settings, {classic, aqua}};
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The whole input as the file, as a user's editor or a damaged disk leaves it.
    if (WriteAllBytes(desktop.Files(), settings.SettingsPath(), bytes) != FileStatus::Ok) std::abort();
    views.LoadViewSettings();
    Check(classic, aqua);

    // Its two halves as the values, whatever characters they hold.
    const std::size_t half = bytes.find('\n');
    settings.WriteSetting("ViewCategory", std::string(bytes.substr(0, half)));
    settings.WriteSetting("ViewType",
                          half == std::string_view::npos ? "" : std::string(bytes.substr(half + 1)));
    views.LoadViewSettings();
    const View loaded = Check(classic, aqua);
    views.SaveViewSettings();
    views.LoadViewSettings();
    if (Check(classic, aqua) != loaded) std::abort();
    return 0;
}
