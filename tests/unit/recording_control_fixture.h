// The recording cycle on the simulated desktop: two stand-in main windows with
// the commands a recording switches, the tray menu, fake file lists, run log
// and shortcut, and the real recording control, recorder and hooks. Tests
// play the user: New, work in Notepad, stop, and answer the save dialog.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "base/own_windows.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "platform/ui.h"
#include "recording/event_recorder.h"
#include "recording/input_hooks.h"
#include "recording/recording_control.h"
#include "recording/recording_services.h"
#include "screen_record_bytes.h"
#include "workspace/closing_screen_record.h"
#include "workspace/memory_streams.h"
#include "workspace/workspace_writer.h"

namespace dexlane::recording_control_test {

// A main window reduced to what a recording touches.
class StandInMainWindow : public ui::Form {
public:
    StandInMainWindow(ui::Toolkit& toolkit, std::string name, std::string caption)
        : ui::Form(toolkit, std::move(name), std::move(caption), 7080, 2790) {
        AddMenu(mnuFile);
    }
    ui::Button newButton{*this, "newButton", {120, 120, 705, 545}, ""};
    ui::Button openButton{*this, "openButton", {900, 120, 705, 545}, ""};
    ui::Button closeButton{*this, "closeButton", {1680, 120, 705, 545}, ""};
    ui::MenuItem mnuFile{"mnuFile", "&File"};
    ui::MenuItem& mnuFileNew = mnuFile.AddChild("mnuFileNew", "New");
    ui::MenuItem& mnuFileOpen = mnuFile.AddChild("mnuFileOpen", "Open");

    MainWindowCommands Commands() {
        return {*this, newButton, openButton, closeButton, mnuFileNew, mnuFileOpen};
    }
};

class FakeServices : public RecordingServices {
public:
    explicit FakeServices(FileSystem& files) : files_(files) {}
    void HideStatusWindow() override { ++statusHidden; }
    bool RefreshFileLists() override {
        ++refreshes;
        return refreshResult;
    }
    void ResetRunLogEntry(const std::string& path) override {
        runLogResets.push_back(path);
        fileAtReset = testbytes::WithoutClosingScreenRecord(ReadAllBytes(files_, path));
    }
    void CreateShortcutForListedFile(const std::string& name) override { shortcuts.push_back(name); }

    int statusHidden = 0;
    int refreshes = 0;
    bool refreshResult = true;
    std::vector<std::string> runLogResets;
    std::optional<std::string> fileAtReset;  // what the file at the reset's path held then
    std::vector<std::string> shortcuts;

private:
    FileSystem& files_;
};

// What the user enters in the save dialog.
struct SaveAnswer {
    std::string name;
    std::optional<std::string> password{};  // ticks "Password Protection" and types it
    bool shortcut = false;
};

class RecordingControlTest : public ::testing::Test {
protected:
    static constexpr const char* kProgramFolder = "C:\\Program Files\\Dexlane";
    static constexpr const char* kMacroFolder = "C:\\Program Files\\Dexlane\\My Macros";
    static constexpr const char* kTempFile = "C:\\WINDOWS\\TEMP\\TempZAD.tuvo";

    RecordingControlTest() {
        desktop.SetProgramFolder(kProgramFolder);
        EXPECT_EQ(desktop.SimFiles().CreateFolders(kMacroFolder), FileStatus::Ok);
        app.MacroFolder = kMacroFolder;
        app.ViewCategory = "Classic";
        app.ViewType = "Advanced";
        own.stopWindow = &control.StopWindowForm();
        mnuRecordMouseMove.SetChecked(true);
        control.BindNewCommands();
        classic.closeButton.SetEnabled(false);
        aqua.closeButton.SetEnabled(false);
        tray.mnuClose.SetEnabled(false);
    }

    ui::Form& Stop() { return control.StopWindowForm(); }
    SaveDialog& Dialog() { return control.SaveDialogForm(); }

    // Do Not Save, with Yes to the question whether to discard the recording.
    static void Discard(SaveDialog& dialog, sim::SimToolkit& kit) {
        kit.AnswerNextMessageBox(ui::mb::IdYes);
        kit.Click(dialog.doNotSaveButton);
    }

    // The next showings of the save dialog, one answer each; an answer with
    // an empty name chooses Do Not Save.
    void AnswerSaveDialog(const std::vector<SaveAnswer>& answers) {
        answers_.insert(answers_.end(), answers.begin(), answers.end());
        toolkit.OnModal("SaveDialog", [this](ui::Form&, sim::SimToolkit& kit) {
            ASSERT_LT(dialogShowings, answers_.size()) << "the save dialog opened once more than expected";
            const SaveAnswer answer = answers_[dialogShowings++];
            SaveDialog& dialog = Dialog();
            if (answer.name.empty()) return Discard(dialog, kit);
            // After a refusal the dialog comes back as the user left it.
            dialog.fileNameBox.SelectAll();
            kit.Type(dialog.fileNameBox, answer.name);
            if (dialog.passwordCheck.Checked() != answer.password.has_value()) kit.Click(dialog.passwordCheck);
            if (answer.password) {
                dialog.passwordBox.SelectAll();
                kit.Type(dialog.passwordBox, *answer.password);
            }
            if (dialog.shortcutCheck.Checked() != answer.shortcut) kit.Click(dialog.shortcutCheck);
            kit.Click(dialog.saveButton);
        });
    }

    // Notepad in front, somewhere to record into.
    WindowHandle OpenNotepad(Rect rect = {100, 120, 500, 420}) {
        return desktop
            .StartApplication("C:\\WINDOWS\\notepad.exe",
                              {.caption = "Untitled - Notepad", .className = "Notepad", .rect = rect})
            .window;
    }

    void ClickStop() { toolkit.Click(control.StopWindowForm().stopButton); }

    // The saved file as a reader that ends the events at the first record that
    // is no input event reads it: without the screen record that closes it.
    std::optional<std::string> Saved(const std::string& fileName) {
        return testbytes::WithoutClosingScreenRecord(SavedWhole(fileName));
    }
    std::optional<std::string> SavedWhole(const std::string& fileName) {
        return ReadAllBytes(desktop.Files(), std::string(kMacroFolder) + "\\" + fileName);
    }
    std::optional<ScreenRecord> SavedScreens(const std::string& fileName) {
        const std::unique_ptr<InputStream> in = desktop.Files().OpenRead(std::string(kMacroFolder) + "\\" + fileName);
        return in ? ReadClosingScreenRecord(*in) : std::nullopt;
    }
    std::vector<std::string> MacroFiles() { return desktop.Files().ListFiles(kMacroFolder); }

    const sim::MessageBoxCall* LastMessageBox() const {
        return toolkit.MessageBoxes().empty() ? nullptr : &toolkit.MessageBoxes().back();
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : toolkit.MessageBoxes()) texts.push_back(box.text);
        return texts;
    }

    sim::SimDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    StandInMainWindow classic{toolkit, "ClassicMainWindow", "Dexlane"};
    StandInMainWindow aqua{toolkit, "AquaMainWindow", "Dexlane "};
    ui::MenuItem mnuPopup{"mnuPopup", "Popup"};
    TrayCommands tray{mnuPopup.AddChild("mnuNew", "&New"), mnuPopup.AddChild("mnuOpen", "&Open"),
                      mnuPopup.AddChild("mnuClose", "&Close"),
                      mnuPopup.AddChild("mnuLoadApplication", "&Open Dexlane")};
    ui::MenuItem mnuRecordMouseMove{"mnuRecordMouseMove", "Record Mouse Move"};
    OwnWindows own{&classic, &aqua, nullptr};
    AppState app;
    EventRecorder recorder{desktop, own};
    InputHooks hooks{desktop, app, recorder, [this] { return mnuRecordMouseMove.Checked(); }};
    FakeServices services{desktop.Files()};
    RecordingControl control{desktop,         toolkit, app, recorder, hooks, services, classic.Commands(),
                             aqua.Commands(), tray};
    std::size_t dialogShowings = 0;

private:
    std::vector<SaveAnswer> answers_;
};

// Little-endian bytes of a workspace file, built with the record writers.
class Workspace {
public:
    Workspace() { EXPECT_TRUE(WriteVersionHeader(out_)); }
    Workspace& Password(std::string_view scrambled) {
        EXPECT_TRUE(WritePasswordRecord(out_, scrambled));
        return *this;
    }
    Workspace& Window(const WindowRecord& window) {
        EXPECT_TRUE(WriteWindowRecord(out_, window));
        return *this;
    }
    Workspace& LockKeys(bool caps, bool num) {
        EXPECT_TRUE(WriteLockKeyRecord(out_, caps, num));
        return *this;
    }
    Workspace& Mouse(std::int32_t windowId, Point at, std::int32_t left, std::int32_t right,
                     std::int32_t delta) {
        EXPECT_TRUE(
            WriteEvent(out_, MouseEventRecord{windowId, at.x, at.y, left, kButtonNoAction, right, delta}));
        return *this;
    }
    Workspace& Key(std::int32_t windowId, std::int32_t keyCode, std::int32_t keyUp, std::int32_t delta) {
        EXPECT_TRUE(WriteEvent(out_, KeyboardEventRecord{windowId, keyCode, keyUp, 0, delta}));
        return *this;
    }
    // A typed key: down after delta, up at once.
    Workspace& Typed(std::int32_t windowId, std::int32_t keyCode, std::int32_t delta) {
        return Key(windowId, keyCode, 0, delta).Key(windowId, keyCode, 1, 0);
    }
    // A left click: press after delta, release at once.
    Workspace& Click(std::int32_t windowId, Point at, std::int32_t delta) {
        return Mouse(windowId, at, kButtonPressed, kButtonNoAction, delta)
            .Mouse(windowId, at, kButtonReleased, kButtonNoAction, 0);
    }
    const std::string& Bytes() const { return out_.Bytes(); }

private:
    MemoryOutputStream out_;
};

}  // namespace dexlane::recording_control_test
