// Recording in the whole program on the simulated desktop: New of the real
// main windows, the save into the listed files with a desktop shortcut, and
// the tray's Exit during a recording.
#include <gtest/gtest.h>

#include <functional>
#include <ranges>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "screen_record_bytes.h"
#include "recording/temporary_recording.h"
#include "shell/program.h"
#include "workspace/unfinished_save.h"
#include "started_program.h"

namespace dexlane {
namespace {

class RecordingProgramTest : public ::testing::Test {
protected:
    RecordingProgramTest() {
        EXPECT_EQ(desktop.Files().CreateFolder(JoinPath(desktop.ProgramFolder(), "My Macros")),
                  FileStatus::Ok);
        EXPECT_EQ(WriteAllBytes(desktop.Files(), JoinPath(desktop.ProgramFolder(), "dxlnlog.txt"), ""),
                  FileStatus::Ok);
        desktop.CreateShellSurfaces();
    }
    std::string TempFile() { return "C:\\WINDOWS\\TEMP\\TempZAD.tuvo"; }
    // The window a recording types into.
    WindowHandle StartNotepad() {
        return desktop
            .StartApplication(
                "C:\\WINDOWS\\notepad.exe",
                {.caption = "Untitled - Notepad", .className = "Notepad", .rect = {50, 50, 450, 350}})
            .window;
    }

    sim::SimDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    Program program{desktop, toolkit};
};

TEST_F(RecordingProgramTest, NewRecordsNotepadAndTheSavedFileIsListedWithItsShortcut) {
    ASSERT_TRUE(program.StartUp());
    const WindowHandle notepad = StartNotepad();
    toolkit.Click(program.Classic().newButton);
    RecordingControl& recording = program.Recording();
    ASSERT_TRUE(recording.StopWindowForm().IsShown());
    EXPECT_FALSE(program.Classic().IsShown());

    desktop.UserClick({200, 200});
    desktop.UserTypeText("ok");
    EXPECT_EQ(desktop.TextArrivedIn(notepad), "ok");
    toolkit.OnModal("SaveDialog", [&](ui::Form&, sim::SimToolkit& kit) {
        kit.Type(recording.SaveDialogForm().fileNameBox, "notes");
        kit.Click(recording.SaveDialogForm().shortcutCheck);
        kit.PressEnter(recording.SaveDialogForm());
    });
    toolkit.Click(recording.StopWindowForm().stopButton);

    EXPECT_TRUE(program.Classic().IsShown());
    EXPECT_EQ(program.Classic().fileList.Items(), std::vector<std::string>{"notes.dxln"});
    EXPECT_EQ(program.Aqua().fileList.Items(), std::vector<std::string>{"notes.dxln"});
    ASSERT_EQ(desktop.Shortcuts().size(), 1u);
    EXPECT_EQ(FileNameOf(desktop.Shortcuts()[0].linkPath), "Shortcut to notes.dxln.lnk");
    EXPECT_EQ(FileNameOf(desktop.Shortcuts()[0].targetPath), "dexlane.exe");
    EXPECT_EQ(desktop.Shortcuts()[0].arguments,
              "\"" + JoinPath(desktop.ProgramFolder(), "My Macros\\notes.dxln") + "\"");
    EXPECT_TRUE(program.Classic().newButton.Enabled());
    EXPECT_TRUE(program.Classic().mnuNew.Enabled());
}

TEST_F(RecordingProgramTest, EveryNewCommandOfBothWindowsAndTheTrayStartsARecording) {
    ASSERT_TRUE(program.StartUp());
    for (ui::MenuItem* item :
         {&program.Classic().mnuFileNew, &program.Aqua().mnuFileNew, &program.Classic().mnuNew}) {
        SCOPED_TRACE(item->Name());
        item->Click();
        EXPECT_TRUE(program.Recording().StopWindowForm().IsShown());
        toolkit.OnModal("SaveDialog", [&](ui::Form&, sim::SimToolkit& kit) {
            kit.AnswerNextMessageBox(ui::mb::IdYes);
            kit.Click(program.Recording().SaveDialogForm().doNotSaveButton);
        });
        toolkit.Click(program.Recording().StopWindowForm().stopButton);
        EXPECT_FALSE(program.Recording().StopWindowForm().IsShown());
    }
    program.Aqua().Show();
    toolkit.Click(program.Aqua().newButton);
    EXPECT_EQ(program.Recording().StopWindowForm().stopButton.Picture(), "FACE_STOP_AQUA");
    toolkit.Click(program.Recording().StopWindowForm().stopButton);
}

TEST_F(RecordingProgramTest, TheTraysExitDuringARecordingEndsItUnsavedAndDeletesItsFile) {
    ASSERT_TRUE(StartedUp(program, desktop));
    toolkit.Click(program.Classic().newButton);
    ASSERT_TRUE(desktop.Files().FileExists(TempFile()));
    toolkit.ChooseNextPopupItem("mnuExit");
    desktop.ClickTrayIcon(TrayEvent::RightButtonUp);

    EXPECT_TRUE(program.Ended());
    EXPECT_FALSE(program.Recording().StopWindowForm().IsShown());
    EXPECT_EQ(desktop.InstalledMouseHooks() + desktop.InstalledKeyboardHooks(), 0u);
    EXPECT_FALSE(desktop.Files().FileExists(TempFile()));
    EXPECT_TRUE(desktop.Files().ListFiles(JoinPath(desktop.ProgramFolder(), "My Macros")).empty());
}

TEST_F(RecordingProgramTest, TheTraysExitWhileTheSaveDialogIsOpenClosesItAndSavesNothing) {
    ASSERT_TRUE(program.StartUp());
    toolkit.Click(program.Classic().newButton);
    toolkit.OnModal("SaveDialog", [&](ui::Form&, sim::SimToolkit& kit) {
        kit.Type(program.Recording().SaveDialogForm().fileNameBox, "never");
        toolkit.ChooseNextPopupItem("mnuExit");
        desktop.ClickTrayIcon(TrayEvent::RightButtonUp);
    });
    toolkit.Click(program.Recording().StopWindowForm().stopButton);

    EXPECT_TRUE(program.Ended());
    EXPECT_FALSE(program.Recording().SaveDialogForm().IsShown());
    EXPECT_FALSE(desktop.Files().FileExists(TempFile())) << "neither saved nor discarded";
    EXPECT_TRUE(desktop.Files().ListFiles(JoinPath(desktop.ProgramFolder(), "My Macros")).empty());
}

// Another Dexlane that starts, or Windows ending the session, ends the
// program without a word to the user: a recording under way, or waiting in
// the save dialog, is kept in "My Macros", and the next start says so once.
TEST_F(RecordingProgramTest, AnEndRequestKeepsAnUnsavedRecordingAndTheNextStartSaysSoOnce) {
    const std::string macros = JoinPath(desktop.ProgramFolder(), "My Macros");
    struct Case {
        const char* when;
        bool inSaveDialog;
        const char* kept;
    };
    desktop.SetLocalDateTime({2026, 12, 20, 14, 5, 0});
    for (const Case c : {Case{"during the recording", false, "Recovered recording 2026-12-20 14.05.dxln"},
                         Case{"in the save dialog", true, "Recovered recording 2026-12-20 14.05 (2).dxln"}}) {
        SCOPED_TRACE(c.when);
        sim::SimToolkit kit{desktop};
        Program running{desktop, kit};
        ASSERT_TRUE(running.StartUp());
        kit.Click(running.Classic().newButton);
        StartNotepad();
        desktop.UserClick({100, 100});
        desktop.UserTypeKey('K');
        if (c.inSaveDialog) {
            kit.OnModal("SaveDialog", [&](ui::Form&, sim::SimToolkit&) { desktop.RequestEnd(); });
            kit.Click(running.Recording().StopWindowForm().stopButton);
        } else {
            desktop.RequestEnd();
        }
        EXPECT_TRUE(running.Ended());
        const std::optional<std::string> kept = ReadAllBytes(desktop.Files(), JoinPath(macros, c.kept));
        ASSERT_TRUE(kept.has_value()) << "in My Macros: " << desktop.Files().ListFiles(macros).size() << " files";
        EXPECT_NE(kept->find("Untitled - Notepad"), std::string::npos);
        EXPECT_GE(kept->size(), 8u + 62u + 12u + 2 * 34u + 2 * 26u) << "header, window, lock keys, click, key";
    }

    for (const bool saysSo : {true, false}) {
        sim::SimToolkit kit{desktop};
        Program next{desktop, kit};
        ASSERT_TRUE(next.StartUp());
        ASSERT_EQ(kit.MessageBoxes().size(), saysSo ? 1u : 0u);
        if (!saysSo) continue;
        EXPECT_EQ(kit.MessageBoxes()[0].text,
                  "Dexlane was ended while a recording had not been saved. It was kept as \"Recovered recording "
                  "2026-12-20 14.05 (2).dxln\" in \"" + macros + "\".");
        EXPECT_EQ(kit.MessageBoxes()[0].title, "Dexlane");
    }
}

// Windows asks whether the session may end: a recording that is under way or
// waiting in the save dialog is written into "My Macros" before the answer,
// while the system is told why the end waits; with nothing to keep, nothing
// holds the end up.
TEST_F(RecordingProgramTest, TheEndOfTheSessionNamesWhyItWaitsWhileTheRecordingIsWritten) {
    const std::string macros = JoinPath(desktop.ProgramFolder(), "My Macros");
    enum class When { Idle, Recording, InSaveDialog };
    struct Case {
        const char* name;
        When when;
    };
    for (const Case c : {Case{"idle", When::Idle}, Case{"during the recording", When::Recording},
                         Case{"in the save dialog", When::InSaveDialog}}) {
        SCOPED_TRACE(c.name);
        sim::SimToolkit kit{desktop};
        Program running{desktop, kit};
        ASSERT_TRUE(running.StartUp());
        const std::size_t since = desktop.Log().Mark();
        if (c.when == When::Idle) {
            desktop.EndSession();
        } else {
            kit.Click(running.Classic().newButton);
            StartNotepad();
            desktop.UserClick({100, 100});
            desktop.UserTypeKey('K');
            if (c.when == When::InSaveDialog) {
                kit.OnModal("SaveDialog", [&](ui::Form&, sim::SimToolkit&) { desktop.EndSession(); });
                kit.Click(running.Recording().StopWindowForm().stopButton);
            } else {
                desktop.EndSession();
            }
        }
        EXPECT_TRUE(running.Ended());

        std::vector<std::string> order;
        for (const sim::TimelineEntry& entry : desktop.Log().Entries() | std::views::drop(since)) {
            if (entry.kind == sim::EntryKind::SessionEndDelayNamed) order.push_back("named: " + entry.text);
            if (entry.kind == sim::EntryKind::SessionEndDelayRemoved) order.push_back("removed");
            if (entry.kind == sim::EntryKind::WriteProfile &&
                entry.text.find(Program::kRecoveredRecordingKey + std::string("=Recovered recording ")) !=
                    std::string::npos)
                order.push_back("kept");
        }
        if (c.when == When::Idle) {
            EXPECT_TRUE(order.empty()) << order.front();
        } else {
            EXPECT_EQ(order, (std::vector<std::string>{"named: Dexlane is keeping your recording", "kept",
                                                       "removed"}));
        }
    }
    EXPECT_EQ(desktop.Files().ListFiles(macros).size(), 2u) << "one kept recording each";
}

// Another copy of this program folder records or waits in its save dialog:
// New says so and records nothing, and that copy's files stay as they are.
// While this one waits in its save dialog, no copy can take its files.
TEST_F(RecordingProgramTest, ACopyOfTheSameFolderCannotTakeTheFilesOfARecordingThatIsNotDealtWith) {
    TemporaryRecording other(desktop);
    FileStatus status = FileStatus::Ok;
    ASSERT_EQ(other.Take("C:\\WINDOWS\\TEMP", &status), TemporaryRecording::Outcome::Taken);
    ASSERT_TRUE(other.Events()->Write(std::as_bytes(std::span(std::string_view("other's")))) && other.Flush());
    ASSERT_TRUE(program.StartUp());
    const std::size_t since = desktop.Log().Mark();
    toolkit.Click(program.Classic().newButton);
    ASSERT_EQ(toolkit.MessageBoxes().size(), 1u);
    EXPECT_EQ(toolkit.MessageBoxes()[0].text, RecordingControl::kAnotherCopyRecordsMessage);
    EXPECT_EQ(desktop.Log().Count(sim::EntryKind::InstallHook, since), 0u);
    EXPECT_FALSE(program.Recording().StopWindowForm().IsShown());
    EXPECT_TRUE(program.Classic().IsShown());
    EXPECT_TRUE(program.Classic().newButton.Enabled());
    EXPECT_EQ(ReadAllBytes(desktop.Files(), TempFile()), "other's");
    other.Release();

    StartNotepad();
    toolkit.Click(program.Classic().newButton);
    desktop.UserClick({100, 100});
    desktop.UserTypeKey('K');
    toolkit.OnModal("SaveDialog", [&](ui::Form&, sim::SimToolkit& kit) {
        TemporaryRecording second(desktop);
        EXPECT_EQ(second.Take("C:\\WINDOWS\\TEMP", &status), TemporaryRecording::Outcome::HeldByAnotherCopy);
        EXPECT_NE(desktop.Files().DeleteFileAt(TempFile()), FileStatus::Ok);
        kit.Type(program.Recording().SaveDialogForm().fileNameBox, "kept");
        kit.PressEnter(program.Recording().SaveDialogForm());
    });
    toolkit.Click(program.Recording().StopWindowForm().stopButton);
    const std::optional<std::string> saved =
        ReadAllBytes(desktop.Files(), JoinPath(desktop.ProgramFolder(), "My Macros\\kept.dxln"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_GE(saved->size(), 8u + 62u + 12u + 2 * 34u + 2 * 26u) << "header, window, lock keys, click, key";
}

// A Dexlane killed during a recording leaves its temporary files; the next
// start offers to keep the recording, and deletes it at No. A start that
// nobody attends keeps it, and the next start with a user says so.
TEST_F(RecordingProgramTest, TheNextStartOffersTheRecordingOfAKilledDexlane) {
    const std::string macros = JoinPath(desktop.ProgramFolder(), "My Macros");
    const std::string journal = JoinPath(desktop.ProgramFolder(), "TempZAD.windows");
    desktop.SetLocalDateTime({2026, 12, 20, 14, 5, 0});
    enum class Answer { Yes, No, Unattended };
    struct Case {
        const char* name;
        Answer answer;
        bool kept;
    };
    for (const Case c : {Case{"Yes", Answer::Yes, true}, Case{"No", Answer::No, false},
                         Case{"unattended", Answer::Unattended, true}}) {
        SCOPED_TRACE(c.name);
        {
            sim::SimToolkit kit{desktop};
            Program killed{desktop, kit};
            ASSERT_TRUE(killed.StartUp());
            kit.Click(killed.Classic().newButton);
            StartNotepad();
            desktop.UserClick({100, 100});
            desktop.UserTypeKey('K');
            desktop.Pause(2 * RecordingControl::kWriteThroughMs);
            desktop.PumpMessages();
        }
        ASSERT_TRUE(desktop.Files().FileExists(journal));

        sim::SimToolkit kit{desktop};
        if (c.answer == Answer::Unattended) {
            desktop.SetCommandLineText("/exit");
        } else {
            kit.AnswerNextMessageBox(c.answer == Answer::Yes ? ui::mb::IdYes : ui::mb::IdNo);
        }
        Program next{desktop, kit};
        ASSERT_TRUE(next.StartUp());
        desktop.SetCommandLineText("");
        if (c.answer != Answer::Unattended) {
            ASSERT_GE(kit.MessageBoxes().size(), 1u);
            EXPECT_EQ(kit.MessageBoxes()[0].title, "Dexlane");
            EXPECT_EQ(kit.MessageBoxes()[0].flags, ui::mb::YesNo | ui::mb::IconQuestion | ui::mb::SetForeground);
            EXPECT_NE(kit.MessageBoxes()[0].text.find("Dexlane was ended while it recorded"), std::string::npos);
        }
        const std::vector<std::string> files = desktop.Files().ListFiles(macros);
        EXPECT_FALSE(desktop.Files().FileExists(journal));
        EXPECT_FALSE(desktop.Files().FileExists(TempFile()));
        if (!c.kept) {
            EXPECT_TRUE(files.empty());
            continue;
        }
        ASSERT_EQ(files.size(), 1u);
        const std::string kept = ReadAllBytes(desktop.Files(), JoinPath(macros, files[0])).value_or("");
        EXPECT_NE(kept.find("Untitled - Notepad"), std::string::npos);
        EXPECT_GE(kept.size(), 8u + 62u + 12u + 2 * 34u + 26u) << "header, window, lock keys, click, key down";
        if (c.answer == Answer::Yes) {
            EXPECT_EQ(next.Classic().fileList.Items(), files);
            ASSERT_EQ(kit.MessageBoxes().size(), 2u) << "then where it was kept";
            EXPECT_NE(kit.MessageBoxes()[1].text.find(files[0]), std::string::npos);
        } else {
            sim::SimToolkit attended{desktop};
            Program later{desktop, attended};
            ASSERT_TRUE(later.StartUp());
            ASSERT_EQ(attended.MessageBoxes().size(), 1u);
            EXPECT_NE(attended.MessageBoxes()[0].text.find(files[0]), std::string::npos);
        }
        ASSERT_EQ(desktop.Files().DeleteFileAt(JoinPath(macros, files[0])), FileStatus::Ok);
    }
}

// A recording that cannot be written into "My Macros" when another start
// ends the program is not deleted at the end: the next start offers it.
TEST_F(RecordingProgramTest, ARecordingThatCouldNotBeKeptAtAnEndRequestIsOfferedAtTheNextStart) {
    const std::string macros = JoinPath(desktop.ProgramFolder(), "My Macros");
    const std::string unfinished = JoinPath(macros, kUnfinishedSaveFileName);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), unfinished, ""), FileStatus::Ok);
    desktop.SimFiles().Lock(unfinished);
    {
        sim::SimToolkit kit{desktop};
        Program running{desktop, kit};
        ASSERT_TRUE(running.StartUp());
        kit.Click(running.Classic().newButton);
        StartNotepad();
        desktop.UserClick({100, 100});
        desktop.UserTypeKey('K');
        desktop.RequestEnd();
        ASSERT_TRUE(running.Ended());
    }
    desktop.SimFiles().Unlock(unfinished);
    ASSERT_EQ(desktop.Files().DeleteFileAt(unfinished), FileStatus::Ok);
    ASSERT_TRUE(desktop.Files().FileExists(TempFile()));

    sim::SimToolkit kit{desktop};
    kit.AnswerNextMessageBox(ui::mb::IdYes);
    Program next{desktop, kit};
    ASSERT_TRUE(next.StartUp());
    const std::vector<std::string> files = desktop.Files().ListFiles(macros);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].starts_with("Recovered recording "));
}

// The tray's double click shows no main window while a recording runs (as
// "&Open Dexlane", which is disabled then), and a close request that reaches a
// main window anyway (another program's WM_CLOSE) while the recording runs or
// is being saved leaves its temporary file and its hooks alone.
TEST_F(RecordingProgramTest, NothingFromTheTrayOrAMainWindowsCloseReachesARunningRecording) {
    ASSERT_TRUE(StartedUp(program, desktop));
    const WindowHandle notepad = StartNotepad();
    toolkit.Click(program.Classic().newButton);
    desktop.UserClick({200, 200});
    desktop.ClickTrayIcon(TrayEvent::LeftDoubleClick);
    EXPECT_FALSE(program.Classic().IsShown());
    EXPECT_FALSE(program.Aqua().IsShown());
    for (MainWindow* window :
         {static_cast<MainWindow*>(&program.Classic()), static_cast<MainWindow*>(&program.Aqua())})
        EXPECT_FALSE(window->RequestClose(ui::CloseReason::User));
    EXPECT_TRUE(desktop.Files().FileExists(TempFile()));
    EXPECT_EQ(desktop.InstalledMouseHooks(), 1u);
    EXPECT_EQ(desktop.InstalledKeyboardHooks(), 1u);
    desktop.UserTypeText("ok");

    RecordingControl& recording = program.Recording();
    int dialogsShown = 0;
    toolkit.OnModal("SaveDialog", [&](ui::Form&, sim::SimToolkit& kit) {
        // A save that fails shows the dialog again: then give up.
        if (dialogsShown++ > 0) {
            kit.AnswerNextMessageBox(ui::mb::IdYes);
            return kit.Click(recording.SaveDialogForm().doNotSaveButton);
        }
        EXPECT_FALSE(program.Classic().RequestClose(ui::CloseReason::User));  // shown behind the dialog
        kit.Type(recording.SaveDialogForm().fileNameBox, "notes");
        kit.PressEnter(recording.SaveDialogForm());
    });
    toolkit.Click(recording.StopWindowForm().stopButton);

    EXPECT_EQ(desktop.TextArrivedIn(notepad), "ok");
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_TRUE(toolkit.MessageBoxes().empty()) << toolkit.MessageBoxes()[0].text;
    EXPECT_EQ(program.Classic().fileList.Items(), std::vector<std::string>{"notes.dxln"});
    const std::optional<std::string> saved = testbytes::WithoutClosingScreenRecord(
        ReadAllBytes(desktop.Files(), JoinPath(desktop.ProgramFolder(), "My Macros\\notes.dxln")));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), 8 + 65 + 12 + 2 * 34 + 4 * 26u);  // the click and the typed "ok"
}

// A name that exists: the save asks before overwriting, and the tray menu
// still works under that prompt.
class OverwritePromptTest : public RecordingProgramTest {
protected:
    void RecordAndSaveOverExisting(const std::function<void(sim::SimToolkit&)>& underPrompt) {
        ASSERT_TRUE(program.StartUp());
        ASSERT_EQ(WriteAllBytes(desktop.Files(), MacroFile("taken.dxln"), "old"), FileStatus::Ok);
        toolkit.Click(program.Classic().newButton);
        toolkit.OnModal("SaveDialog", [&](ui::Form&, sim::SimToolkit& kit) {
            ++dialogs;
            kit.Type(program.Recording().SaveDialogForm().fileNameBox, "taken");
            kit.Click(program.Recording().SaveDialogForm().saveButton);
        });
        toolkit.OnModal("OverwritePrompt", [&](ui::Form&, sim::SimToolkit& kit) { underPrompt(kit); });
        toolkit.Click(program.Recording().StopWindowForm().stopButton);
    }
    std::string MacroFile(const std::string& name) {
        return JoinPath(JoinPath(desktop.ProgramFolder(), "My Macros"), name);
    }
    int dialogs = 0;
};

TEST_F(OverwritePromptTest, NewFromTheTrayUnderThePromptIsIgnoredAndTheRecordingIsSaved) {
    RecordAndSaveOverExisting([&](sim::SimToolkit& kit) {
        ASSERT_TRUE(program.Classic().mnuNew.Enabled()) << "enabled again when the dialog closed";
        toolkit.ChooseNextPopupItem("mnuNew");
        desktop.ClickTrayIcon(TrayEvent::RightButtonUp);
        EXPECT_FALSE(program.Recording().StopWindowForm().IsShown());
        kit.Click(program.Recording().OverwritePromptForm().yesButton);
    });
    EXPECT_EQ(program.Recording().State().RecordingsStarted, 1);
    EXPECT_EQ(ReadAllBytes(desktop.Files(), MacroFile("taken.dxln")).value_or("").substr(0, 8),
              std::string("\x9c\xff\xff\xff\x03\x00\x00\x00", 8));
}

TEST_F(OverwritePromptTest, TheTraysExitUnderThePromptClosesItAndNoDialogOpensAgain) {
    RecordAndSaveOverExisting([&](sim::SimToolkit&) {
        toolkit.ChooseNextPopupItem("mnuExit");
        desktop.ClickTrayIcon(TrayEvent::RightButtonUp);
    });
    EXPECT_TRUE(program.Ended());
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(program.Recording().OverwritePromptForm().IsShown());
    EXPECT_EQ(ReadAllBytes(desktop.Files(), MacroFile("taken.dxln")), "old");
}

}  // namespace
}  // namespace dexlane
