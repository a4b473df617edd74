// Both main windows on the simulated desktop with the modules that fill and
// switch them: the file lists, the run log, the views and settings, the shapes.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "base/classic_main_window.h"
#include "base/main_window.h"
#include "library/file_lists.h"
#include "library/run_log_grids.h"
#include "platform/filesystem.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "shell/look_and_size.h"
#include "shell/settings_file.h"
#include "shell/status_window.h"
#include "shell/window_shaping.h"

namespace dexlane::main_windows_test {

inline const std::string kProgramFolder = "C:\\Program Files\\Dexlane";
inline const std::string kMacroFolder = kProgramFolder + "\\My Macros";
inline const std::string kRunLog = kProgramFolder + "\\dxlnlog.txt";
inline const std::string kUtf8Mark = "\xEF\xBB\xBF";
inline const std::string kSettings = kProgramFolder + "\\SETTINGS.INI";

class MainWindowsTest : public ::testing::Test {
protected:
    sim::SimDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    AppState state;
    ClassicMainWindow classic{toolkit};
    AquaMainWindow aqua{toolkit};
    RunLogFile runLogFile{desktop, toolkit, state};
    RunLogGrids runLog{runLogFile, toolkit, {classic, aqua}};
    FileLists menus{desktop, toolkit, state, {classic, aqua}, runLog};
    SettingsFile settings{desktop};
    LookAndSize views{state, settings, {classic, aqua}};
    WindowShaping shaping{desktop};
    StatusWindow statusWindow{desktop, toolkit};

    void AddFiles(const std::vector<std::string>& names) {
        ASSERT_EQ(desktop.SimFiles().CreateFolders(kMacroFolder), FileStatus::Ok);
        for (const std::string& name : names)
            ASSERT_EQ(WriteAllBytes(desktop.Files(), kMacroFolder + "\\" + name, "x"), FileStatus::Ok)
                << name;
    }
    void WriteLog(const std::string& text) {
        ASSERT_EQ(WriteAllBytes(desktop.Files(), kRunLog, text), FileStatus::Ok);
    }
    // The log's text: behind the UTF-8 byte-order mark that every rewrite puts
    // first, or the bytes as they are in a log never rewritten.
    std::optional<std::string> Log() {
        std::optional<std::string> bytes = ReadAllBytes(desktop.Files(), kRunLog);
        if (bytes && bytes->starts_with(kUtf8Mark)) bytes->erase(0, kUtf8Mark.size());
        return bytes;
    }
    // The texts of the message boxes shown so far.
    std::vector<std::string> Notices() const {
        std::vector<std::string> texts;
        for (const auto& box : toolkit.MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
    // Column col of rows 1 .. rows of a grid.
    static std::vector<std::string> Column(const ui::Grid& grid, std::int32_t col, std::int32_t rows) {
        std::vector<std::string> texts;
        for (std::int32_t row = 1; row <= rows; ++row) texts.push_back(grid.TextMatrix(row, col));
        return texts;
    }
    // The captions of the run-time items of a menu array (1 .. UBound).
    static std::vector<std::string> Loaded(const MenuList& array) {
        std::vector<std::string> captions;
        for (std::int32_t i = 1; i <= array.UBound(); ++i) captions.push_back(array.Item(i).Caption());
        return captions;
    }
};

}  // namespace dexlane::main_windows_test
