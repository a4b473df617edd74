// Saving a stopped recording: the save dialog, the overwrite prompt, the
// workspace file byte for byte, and every way a save can fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "recording_control_fixture.h"

namespace dexlane::recording_control_test {
namespace {

constexpr const char* kInvalidName =
    "An error occured while saving the file. Maybe some characters in the Filename are invalid. Please try "
    "again.";

class SaveTest : public RecordingControlTest {
protected:
    // A recording with one click into Notepad; the save dialog answers as
    // given, or as the test scripted it when no answers are given.
    void RecordOneClick(const std::vector<SaveAnswer>& answers) {
        classic.Show();
        if (notepad_ == 0) notepad_ = OpenNotepad();
        toolkit.Click(classic.newButton);
        desktop.AdvanceBy(250);
        desktop.UserClick({200, 200});
        if (!answers.empty()) AnswerSaveDialog(answers);
        ClickStop();
    }
    // A recording in which nothing happens.
    void RecordNothing(const std::vector<SaveAnswer>& answers) {
        classic.Show();
        toolkit.Click(classic.newButton);
        if (!answers.empty()) AnswerSaveDialog(answers);
        ClickStop();
    }
    std::string OneClickWorkspace() const {
        return Workspace()
            .Window({.WindowCounter = 1,
                     .WindowCaption = "Untitled - Notepad",
                     .WindowClass = "Notepad",
                     .LeftX = 100,
                     .TopY = 120,
                     .Height = 300,
                     .Width = 400,
                     .WindowCreated = false,
                     .WindowCaptionAdded = true})
            .LockKeys(false, false)
            .Click(1, {200, 200}, 250)
            .Bytes();
    }
    void PutFile(const std::string& name, const std::string& bytes) {
        ASSERT_EQ(WriteAllBytes(desktop.Files(), std::string(kMacroFolder) + "\\" + name, bytes),
                  FileStatus::Ok);
    }

    WindowHandle notepad_ = 0;
};

TEST_F(SaveTest, TheNameIsTrimmedAndGetsTheExtensionUnlessItEndsInItExactly) {
    struct Case {
        std::string typed, file;
    };
    for (const Case& c :
         {Case{"  two words  ", "two words.dxln"}, Case{"plain", "plain.dxln"},
          Case{"done.dxln", "done.dxln"}, Case{"LOUD.DXLN", "LOUD.DXLN.dxln"}, Case{"a.b", "a.b.dxln"}}) {
        SCOPED_TRACE(c.typed);
        RecordOneClick({{.name = c.typed}});
        EXPECT_EQ(Saved(c.file), OneClickWorkspace());
    }
    EXPECT_EQ(MacroFiles().size(), 5u) << "nothing else left in My Macros";
}

TEST_F(SaveTest, OverwriteAnsweredNoShowsTheDialogAgainAsLeftAndYesResetsTheRunLogThenReplaces) {
    PutFile("daily.dxln", "old bytes");
    std::vector<std::string> fieldsAtShowing;
    int prompts = 0;
    toolkit.OnModal("OverwritePrompt", [&](ui::Form&, sim::SimToolkit& kit) {
        OverwritePrompt& prompt = control.OverwritePromptForm();
        EXPECT_EQ(prompt.Caption(), "Dexlane");
        EXPECT_EQ(prompt.questionLabel.Text(),
                  "You are about to overwrite the existing file 'daily.dxln'. Would you like to continue?");
        EXPECT_EQ(prompt.warningIcon.Picture(), ui::kWarningIconPicture);
        EXPECT_TRUE(prompt.yesButton.IsDefault());
        EXPECT_EQ(prompt.EscapeButton(), &prompt.noButton) << "Esc answers No";
        EXPECT_FALSE(prompt.DoOverWrite()) << "No until Yes is pressed";
        kit.Click(++prompts == 1 ? prompt.noButton : prompt.yesButton);
    });
    classic.Show();
    OpenNotepad();
    toolkit.Click(classic.newButton);
    desktop.AdvanceBy(250);
    desktop.UserClick({200, 200});
    const auto scripted = [&](ui::Form&, sim::SimToolkit& kit) {
        fieldsAtShowing.push_back(Dialog().fileNameBox.Text() + "|" + Dialog().passwordBox.Text() + "|" +
                                  (Dialog().passwordCheck.Checked() ? "1" : "0") +
                                  (Dialog().shortcutCheck.Checked() ? "1" : "0"));
        if (prompts == 0) {
            kit.Type(Dialog().fileNameBox, "daily");
            kit.Click(Dialog().passwordCheck);
            kit.Type(Dialog().passwordBox, "pw");
            kit.Click(Dialog().shortcutCheck);
        } else {
            // The name comes back selected, where the focus is, so that typing replaces it.
            EXPECT_EQ(Dialog().FocusedControl(), &Dialog().fileNameBox);
            EXPECT_EQ(Dialog().fileNameBox.SelectionLength(), 5);
            kit.Type(Dialog().fileNameBox, "daily");
            kit.Click(Dialog().passwordCheck);  // cleared: no password this time
            kit.Click(Dialog().shortcutCheck);
        }
        kit.Click(Dialog().saveButton);
    };
    toolkit.OnModal("SaveDialog", [&](ui::Form& form, sim::SimToolkit& kit) {
        if (prompts == 1) {
            EXPECT_EQ(Saved("daily.dxln"), "old bytes") << "No touches nothing";
            EXPECT_TRUE(services.runLogResets.empty());
        }
        scripted(form, kit);
    });
    ClickStop();

    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(fieldsAtShowing, (std::vector<std::string>{"||00", "daily|pw|11"}));
    EXPECT_EQ(services.runLogResets, std::vector<std::string>{std::string(kMacroFolder) + "\\daily.dxln"});
    EXPECT_EQ(services.fileAtReset, OneClickWorkspace())
        << "the entry is reset once the new file is in place";
    EXPECT_EQ(Saved("daily.dxln"), OneClickWorkspace());
    EXPECT_EQ(MacroFiles(), std::vector<std::string>{"daily.dxln"});
}

// After the last event comes the record of what the recording was made on:
// the monitors when it began, and each window's client area and program.
TEST_F(SaveTest, TheFileEndsWithTheScreensAndWindowsTheRecordingWasMadeOn) {
    desktop.SetMonitors({{.rect = {0, 0, 1024, 768}, .workArea = {0, 0, 1024, 738}, .dpi = 120, .primary = true},
                         {.rect = {1024, 0, 2304, 1024}, .workArea = {1024, 0, 2304, 994}, .dpi = 96}});
    RecordOneClick({{.name = "two screens"}});
    desktop.SetMonitors({{.rect = {0, 0, 800, 600}, .workArea = {0, 0, 800, 570}, .dpi = 96, .primary = true}});
    const std::optional<ScreenRecord> screens = SavedScreens("two screens.dxln");
    ASSERT_TRUE(screens);
    EXPECT_EQ(screens->monitors,
              (std::vector<Monitor>{{{0, 0, 1024, 768}, {0, 0, 1024, 738}, 120, true},
                                    {{1024, 0, 2304, 1024}, {1024, 0, 2304, 994}, 96, false}}));
    EXPECT_EQ(screens->windows, (std::vector<ScreenWindowRecord>{
                                    {1, "Untitled - Notepad", "Notepad", {104, 143, 496, 416}, "notepad.exe"}}));
    EXPECT_EQ(Saved("two screens.dxln"), OneClickWorkspace()) << "the records before it are as they were";
}

TEST_F(SaveTest, APasswordGoesRightAfterTheHeaderAndOnlyWhileProtectionIsTicked) {
    RecordNothing({{.name = "locked", .password = "pw"}});
    // Each character c is stored as 2c + 1: 'p' 0x70 -> 0xE1, 'w' 0x77 -> 0xEF.
    EXPECT_EQ(Saved("locked.dxln"), Workspace().Password("\xE1\xEF").LockKeys(false, false).Bytes());

    toolkit.OnModal("SaveDialog", [this](ui::Form&, sim::SimToolkit& kit) {
        kit.Type(Dialog().fileNameBox, "open");
        kit.Click(Dialog().passwordCheck);
        kit.Type(Dialog().passwordBox, "typed");
        kit.Click(Dialog().passwordCheck);  // cleared again: the box empties
        EXPECT_EQ(Dialog().passwordBox.Text(), "");
        kit.Click(Dialog().saveButton);
    });
    classic.Show();
    toolkit.Click(classic.newButton);
    ClickStop();
    EXPECT_EQ(Saved("open.dxln"), Workspace().LockKeys(false, false).Bytes());
}

TEST_F(SaveTest, ProtectionWithoutAPasswordAndAnEmptyNameAreRefusedWhileTheDialogStaysOpen) {
    toolkit.OnModal("SaveDialog", [this](ui::Form&, sim::SimToolkit& kit) {
        kit.Type(Dialog().fileNameBox, "   ");
        kit.Click(Dialog().saveButton);
        EXPECT_TRUE(Dialog().IsShown());
        kit.Type(Dialog().fileNameBox, "guarded");
        kit.Click(Dialog().passwordCheck);
        kit.Click(Dialog().saveButton);
        EXPECT_TRUE(Dialog().IsShown());
        kit.Type(Dialog().passwordBox, "k");
        kit.PressEnter(Dialog());  // Enter saves
    });
    classic.Show();
    toolkit.Click(classic.newButton);
    ClickStop();

    const auto& boxes = toolkit.MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Please enter the file name");
    EXPECT_EQ(boxes[0].flags, 0x10000u);
    EXPECT_EQ(boxes[1].text, "Please enter the password");
    EXPECT_EQ(boxes[1].flags, 0x11000u);
    for (const auto& box : boxes) EXPECT_EQ(box.title, "Dexlane Error");
    EXPECT_EQ(Saved("guarded.dxln"), Workspace().Password("\xD7").LockKeys(false, false).Bytes());
}

TEST_F(SaveTest, TheDialogHasItsControlsAndThePasswordBoxIsReadOnlyDarkGreyUntilTicked) {
    toolkit.OnModal("SaveDialog", [this](ui::Form&, sim::SimToolkit& kit) {
        SaveDialog& d = Dialog();
        EXPECT_EQ(d.Caption(), "Save");
        EXPECT_FALSE(d.HasCloseBox());
        EXPECT_FALSE(d.ShowsInTaskbar());
        EXPECT_TRUE(d.StartsCentred());
        EXPECT_EQ((ui::TwipsSize{d.WidthTwips(), d.HeightTwips()}), (ui::TwipsSize{3750, 2790}));
        EXPECT_EQ(d.fileNameLabel.Text(), "Filename:");
        EXPECT_EQ(d.passwordCheck.Text(), "Password Protection");
        EXPECT_EQ(d.shortcutCheck.Text(), "Create Shortcut on Desktop");
        EXPECT_EQ(d.saveButton.Text(), "Save");
        EXPECT_EQ(d.saveButton.ToolTip(), "Save the activity in a file");
        EXPECT_EQ(d.doNotSaveButton.Text(), "Do Not Save");
        EXPECT_EQ(d.saveButton.Bounds(), (ui::TwipsRect{720, 2280, 1095, 375}));
        EXPECT_EQ(d.doNotSaveButton.Bounds(), (ui::TwipsRect{1920, 2280, 1095, 375}));
        EXPECT_EQ(d.fileNameBox.Bounds(), (ui::TwipsRect{1200, 360, 2415, 285}));
        EXPECT_EQ(d.passwordBox.Bounds(), (ui::TwipsRect{1200, 1320, 2415, 285}));
        EXPECT_EQ(d.passwordBox.PasswordChar(), '*');
        EXPECT_TRUE(d.passwordBox.ReadOnly());
        EXPECT_EQ(d.passwordBox.BackColour(), (ui::Colour{128, 128, 128}));
        kit.Type(d.passwordBox, "ignored");
        EXPECT_EQ(d.passwordBox.Text(), "");
        kit.Click(d.passwordCheck);
        EXPECT_FALSE(d.passwordBox.ReadOnly());
        EXPECT_EQ(d.passwordBox.BackColour(), (ui::Colour{224, 224, 224}));
        kit.Click(d.passwordCheck);
        EXPECT_TRUE(d.passwordBox.ReadOnly());
        EXPECT_EQ(d.passwordBox.BackColour(), (ui::Colour{128, 128, 128}));
        EXPECT_TRUE(control.State().SaveDialogOpen);
        Discard(d, kit);
    });
    RecordNothing({});
    EXPECT_FALSE(control.State().SaveDialogOpen);
}

// Each way out without saving asks first; No goes back to the dialog as the
// user left it, Yes throws the recording away.
TEST_F(SaveTest, DoNotSaveAltF4EscAndAnEmptyNameAfterARefusalAskThenLeaveNoFileAndDealWithTheRecording) {
    PutFile("kept.dxln", "old");
    using Leave = std::function<bool(sim::SimToolkit&)>;  // true when the dialog closed
    const Leave altF4 = [this](sim::SimToolkit& kit) { return kit.ClickCloseBox(Dialog()); };
    const Leave doNotSave = [this](sim::SimToolkit& kit) {
        kit.Click(Dialog().doNotSaveButton);
        return !Dialog().IsShown();
    };
    const Leave escape = [this](sim::SimToolkit& kit) {
        kit.PressEscape(Dialog());
        return !Dialog().IsShown();
    };
    const auto askedThenLeft = [this](const Leave& leave) {
        return [this, leave](ui::Form&, sim::SimToolkit& kit) {
            kit.Type(Dialog().fileNameBox, "typed but not saved");
            kit.AnswerNextMessageBox(ui::mb::IdNo);
            EXPECT_FALSE(leave(kit)) << "No goes back to the dialog";
            EXPECT_EQ(Dialog().fileNameBox.Text(), "typed but not saved");
            ASSERT_NE(LastMessageBox(), nullptr);
            EXPECT_EQ(LastMessageBox()->text, "Discard this recording?");
            EXPECT_EQ(LastMessageBox()->title, "Dexlane");
            EXPECT_EQ(LastMessageBox()->flags, ui::mb::YesNo | ui::mb::IconWarning | ui::mb::SecondButtonDefault);
            kit.AnswerNextMessageBox(ui::mb::IdYes);
            EXPECT_TRUE(leave(kit));
        };
    };
    const auto refusedThenEmpty = [this](ui::Form&, sim::SimToolkit& kit) {
        if (dialogShowings++ == 0) {
            kit.Type(Dialog().fileNameBox, "kept");
            return kit.Click(Dialog().saveButton);  // the prompt refuses
        }
        EXPECT_EQ(Dialog().fileNameBox.Text(), "kept");
        kit.Type(Dialog().fileNameBox, "  ");
        kit.Click(Dialog().saveButton);
        Discard(Dialog(), kit);
    };
    toolkit.OnModal("OverwritePrompt", [this](ui::Form&, sim::SimToolkit& kit) {
        kit.Click(control.OverwritePromptForm().noButton);
    });
    int cases = 0;
    for (const sim::SimToolkit::ModalScript& script :
         {sim::SimToolkit::ModalScript(askedThenLeft(altF4)), sim::SimToolkit::ModalScript(askedThenLeft(doNotSave)),
          sim::SimToolkit::ModalScript(askedThenLeft(escape)), sim::SimToolkit::ModalScript(refusedThenEmpty)}) {
        SCOPED_TRACE(++cases);
        toolkit.OnModal("SaveDialog", script);
        classic.Show();
        toolkit.Click(classic.newButton);
        ClickStop();
        EXPECT_TRUE(control.State().RecordingSaved);
        EXPECT_EQ(MacroFiles(), std::vector<std::string>{"kept.dxln"});
        EXPECT_EQ(Saved("kept.dxln"), "old");
        EXPECT_TRUE(classic.newButton.Enabled());
        EXPECT_EQ(services.refreshes, 0);
    }
    EXPECT_EQ(dialogShowings, 2u);
}

TEST_F(SaveTest, ARecordingWithoutEventsIsAWholeFileOfHeaderWindowsAndLockKeys) {
    desktop.SetToggled(vk::Capital, true);
    RecordNothing({{.name = "empty"}});
    EXPECT_EQ(Saved("empty.dxln"), Workspace().LockKeys(true, false).Bytes());
}

TEST_F(SaveTest, TheShortcutIsMadeForTheBareFileNameWithItsExtension) {
    RecordNothing({{.name = "with link", .shortcut = true}});
    EXPECT_EQ(services.shortcuts, std::vector<std::string>{"with link.dxln"});
    EXPECT_EQ(services.refreshes, 1);
}

TEST_F(SaveTest, WhenTheListsCannotBeRefreshedTheFileIsSavedButNoShortcutIsMade) {
    services.refreshResult = false;
    RecordNothing({{.name = "listed", .shortcut = true}});
    EXPECT_TRUE(Saved("listed.dxln").has_value());
    EXPECT_TRUE(services.shortcuts.empty());
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"An error occured while saving the file, please try again"});
    EXPECT_EQ(LastMessageBox()->flags, 0x10000u);
}

// Names that the file system refuses or that would lead out of My Macros.
TEST_F(SaveTest, UnsafeNamesAreRefusedWithTheInvalidCharactersMessageAndNothingIsWritten) {
    const std::vector<std::string> names{"what?", "all*", "..\\escape", "sub/dir",  "C:escape",
                                         "..",    "CON",  "nul.txt",    "Com1",     "lpt9 .x",
                                         "a|b",   "a\"b", "<b>",        "tab\there"};
    std::vector<SaveAnswer> answers;
    for (const std::string& name : names) answers.push_back({.name = name});
    answers.push_back({.name = "fine"});
    RecordNothing(answers);

    EXPECT_EQ(dialogShowings, names.size() + 1);
    // Each refusal says what is wrong with the name.
    const std::string characters =
        "' cannot be used: a file name cannot contain any of the characters \\ / : * ? \" < > |, nor a tab. "
        "Please enter another name.";
    const std::string device =
        "' cannot be used: Windows keeps it for a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9). "
        "Please enter another name.";
    std::vector<std::string> expected;
    for (const std::string& name : names) {
        const bool isDevice = name == "CON" || name == "nul.txt" || name == "Com1" || name == "lpt9 .x";
        expected.push_back("The name '" + name +
                           (name == ".." ? "' cannot be used: a file name needs more than dots. Please enter "
                                           "another name."
                                         : isDevice ? device : characters));
    }
    EXPECT_EQ(MessageTexts(), expected);
    EXPECT_EQ(MacroFiles(), std::vector<std::string>{"fine.dxln"});
    EXPECT_FALSE(desktop.Files().FileExists(std::string(kProgramFolder) + "\\escape.dxln"));
    EXPECT_FALSE(desktop.Files().FileExists("C:\\Program Files\\escape.dxln"));
}

// A name typed in any script is saved under that name; the safe-name rules
// refuse what they refuse in any script.
TEST_F(SaveTest, NamesInAnyScriptAreSavedAsTyped) {
    for (const char* name : {"café é", "中文", "Привет", "emoji 😀"}) RecordNothing({{.name = name}});
    RecordNothing({{.name = "中文?"}, {.name = "Привет*"}, {.name = "done"}});

    ASSERT_EQ(MessageTexts().size(), 2u);
    EXPECT_THAT(MessageTexts()[0], ::testing::StartsWith("The name '中文?' cannot be used: a file name cannot"));
    EXPECT_THAT(MessageTexts()[1], ::testing::StartsWith("The name 'Привет*' cannot be used: a file name cannot"));
    std::vector<std::string> saved = MacroFiles();
    std::ranges::sort(saved);
    std::vector<std::string> expected{"café é.dxln", "done.dxln", "emoji 😀.dxln", "Привет.dxln", "中文.dxln"};
    std::ranges::sort(expected);
    EXPECT_EQ(saved, expected);
}

// A path beyond what Windows opens without its long-path prefix would be
// listed but neither played nor deleted: the name is refused at the save.
TEST_F(SaveTest, ANameWhosePathWouldBeTooLongIsRefusedWithItsLength) {
    const std::string folderPath = std::string(kMacroFolder) + "\\";
    const std::size_t room = kLongestPath - Utf16Length(folderPath) - std::string(".dxln").size();
    // Three emoji take two UTF-16 units each (and four bytes); letters fill the rest.
    const std::string longest = "😀😀😀" + std::string(room - 6, 'x');
    ASSERT_EQ(Utf16Length(folderPath + longest + ".dxln"), kLongestPath);
    RecordNothing({{.name = longest + "x"}, {.name = longest}});

    const std::string refused = folderPath + longest + "x.dxln";
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"The name is too long: the file would be '" + refused +
                                       "', a path of 260 characters, and Windows takes 259 at "
                                       "most. Please enter a name of at most " +
                                       std::to_string(room) + " characters."});
    EXPECT_EQ(MacroFiles(), std::vector<std::string>{longest + ".dxln"});
}

// The password box keeps out, as they are typed, the characters a workspace
// file could not keep, and says so in a balloon tip; the name takes any.
TEST_F(SaveTest, ThePasswordBoxTakesOnlyWhatTheFileKeepsAndSaysSoInABalloonTip) {
    struct Case {
        std::string typed, kept;
        bool refused;
    };
    const Case cases[] = {{"Secret 1!", "Secret 1!", false}, {"café", "caf", true},
                          {"пароль", "", true},              {"€uro", "uro", true},
                          {"straße", "strae", true},         {"a😀b", "ab", true}};
    toolkit.OnModal("SaveDialog", [&](ui::Form&, sim::SimToolkit& kit) {
        SaveDialog& d = Dialog();
        kit.Type(d.fileNameBox, "café пароль");
        EXPECT_EQ(d.fileNameBox.Text(), "café пароль");
        EXPECT_TRUE(toolkit.BalloonTips().empty());
        kit.Click(d.passwordCheck);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            const std::size_t tips = toolkit.BalloonTips().size();
            d.passwordBox.SelectAll();
            kit.Type(d.passwordBox, c.typed);
            EXPECT_EQ(d.passwordBox.Text(), c.kept);
            ASSERT_EQ(toolkit.BalloonTips().size(), tips + (c.refused ? 1 : 0));
            if (!c.refused) continue;
            const auto& tip = toolkit.BalloonTips().back();
            EXPECT_EQ(tip.box, "SaveDialog.passwordBox");
            EXPECT_EQ(tip.title, "Unacceptable Character");
            EXPECT_EQ(tip.text,
                      "A password can hold only the characters of an English keyboard: letters without "
                      "accents, digits, blanks and signs such as ! ? @ #.");
        }
        d.passwordBox.SelectAll();
        kit.Type(d.passwordBox, "pw");
        kit.Click(d.saveButton);
    });
    RecordNothing({});
    EXPECT_TRUE(toolkit.MessageBoxes().empty());
    EXPECT_EQ(Saved("café пароль.dxln"), Workspace().Password("\xE1\xEF").LockKeys(false, false).Bytes());
}

// The box takes none of these; should one reach the save all the same, the
// message names the password, not the name, and the dialog keeps what was typed.
TEST_F(SaveTest, APasswordTheFileCannotKeepIsRefusedByNameAndTheDialogKeepsTheRest) {
    for (const char* password : {"café", "пароль", "€uro", "straße"}) {
        SCOPED_TRACE(password);
        std::size_t showing = 0;
        toolkit.OnModal("SaveDialog", [&](ui::Form&, sim::SimToolkit& kit) {
            SaveDialog& d = Dialog();
            if (showing++ == 0) {
                kit.Type(d.fileNameBox, "guarded");
                kit.Click(d.passwordCheck);
                d.passwordBox.TakeUserText(password);  // past the box's own check
                return kit.Click(d.saveButton);
            }
            EXPECT_EQ(d.fileNameBox.Text(), "guarded");
            EXPECT_TRUE(d.passwordCheck.Checked());
            EXPECT_EQ(d.FocusedControl(), &d.passwordBox);
            EXPECT_EQ(d.passwordBox.SelectionLength(), static_cast<std::int32_t>(d.passwordBox.Text().size()));
            kit.Type(d.passwordBox, "pw");
            kit.Click(d.saveButton);
        });
        const std::size_t boxes = toolkit.MessageBoxes().size();
        RecordNothing({});
        ASSERT_EQ(toolkit.MessageBoxes().size(), boxes + 1);
        EXPECT_EQ(LastMessageBox()->text,
                  "The password cannot be saved: a workspace file keeps only the characters of an English "
                  "keyboard in a password (letters without accents, digits, blanks and signs such as ! ? @ #). "
                  "Please enter another password.");
        EXPECT_EQ(LastMessageBox()->title, "Dexlane Error");
        EXPECT_EQ(Saved("guarded.dxln"), Workspace().Password("\xE1\xEF").LockKeys(false, false).Bytes());
        ASSERT_EQ(desktop.Files().DeleteFileAt(std::string(kMacroFolder) + "\\guarded.dxln"), FileStatus::Ok);
    }
}

TEST_F(SaveTest, ASaveThatFailsHalfWayLeavesNoFileAndAFailedOverwriteKeepsTheOldFile) {
    PutFile("precious.dxln", "the old workspace");
    toolkit.OnModal("OverwritePrompt", [this](ui::Form&, sim::SimToolkit& kit) {
        kit.Click(control.OverwritePromptForm().yesButton);
    });
    classic.Show();
    OpenNotepad();
    toolkit.Click(classic.newButton);
    desktop.UserClick({200, 200});
    toolkit.OnModal("SaveDialog", [this](ui::Form&, sim::SimToolkit& kit) {
        const std::size_t showing = dialogShowings++;
        if (showing == 2) {
            desktop.SimFiles().LimitWrites(std::nullopt);
            return Discard(Dialog(), kit);
        }
        desktop.SimFiles().LimitWrites(40);  // the header and part of the window record
        kit.Type(Dialog().fileNameBox, showing == 0 ? "fresh" : "precious");
        kit.Click(Dialog().saveButton);
    });
    ClickStop();

    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kInvalidName, kInvalidName, "Discard this recording?"}));
    EXPECT_EQ(MacroFiles(), std::vector<std::string>{"precious.dxln"});
    EXPECT_EQ(Saved("precious.dxln"), "the old workspace");
    EXPECT_TRUE(services.runLogResets.empty()) << "the old file keeps its run-log entry";
}

// The new file is whole but cannot take the old one's place (another program
// holds it open): the old file and its run-log entry stay as they were.
TEST_F(SaveTest, AnOverwriteThatCannotReplaceTheOldFileLeavesItsRunLogEntry) {
    PutFile("precious.dxln", "the old workspace");
    desktop.SimFiles().Lock(std::string(kMacroFolder) + "\\precious.dxln");
    toolkit.OnModal("OverwritePrompt", [this](ui::Form&, sim::SimToolkit& kit) {
        kit.Click(control.OverwritePromptForm().yesButton);
    });
    classic.Show();
    OpenNotepad();
    toolkit.Click(classic.newButton);
    desktop.UserClick({200, 200});
    toolkit.OnModal("SaveDialog", [this](ui::Form&, sim::SimToolkit& kit) {
        if (dialogShowings++ > 0) return Discard(Dialog(), kit);
        kit.Type(Dialog().fileNameBox, "precious");
        kit.Click(Dialog().saveButton);
    });
    ClickStop();
    desktop.SimFiles().Unlock(std::string(kMacroFolder) + "\\precious.dxln");

    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kInvalidName, "Discard this recording?"}));
    EXPECT_EQ(Saved("precious.dxln"), "the old workspace");
    EXPECT_TRUE(services.runLogResets.empty());
}

TEST_F(SaveTest, AFullDiskDuringTheRecordingIsReportedBeforeTheDialogAndWhatWasRecordedCanBeSaved) {
    classic.Show();
    OpenNotepad();
    toolkit.Click(classic.newButton);
    desktop.AdvanceBy(250);
    desktop.UserClick({200, 200});
    desktop.SimFiles().LimitWrites(10);  // the next record is cut off
    desktop.UserTypeKey('X');
    toolkit.OnModal("SaveDialog", [this](ui::Form&, sim::SimToolkit& kit) {
        EXPECT_EQ(toolkit.MessageBoxes().size(), 1u) << "told before the dialog opens";
        desktop.SimFiles().LimitWrites(std::nullopt);
        kit.Type(Dialog().fileNameBox, "partial");
        kit.Click(Dialog().saveButton);
    });
    ClickStop();

    ASSERT_EQ(toolkit.MessageBoxes().size(), 1u);
    EXPECT_EQ(LastMessageBox()->title, "Dexlane Error");
    EXPECT_EQ(
        LastMessageBox()->text,
        "The recording could not be written completely to its temporary file "
        "\"C:\\WINDOWS\\TEMP\\TempZAD.tuvo\": what you did after that was not recorded. You can still save "
        "what was recorded.");
    // The cut-off key record is left out; the click before it is saved.
    EXPECT_EQ(Saved("partial.dxln"), OneClickWorkspace());
}

TEST_F(SaveTest, InputToAWindowBeyondTheSeventiethIsReportedAfterTheSave) {
    classic.Show();
    toolkit.Click(classic.newButton);
    for (int i = 0; i < 71; ++i) {
        desktop.CreateTopLevelWindow(
            {.caption = "W" + std::to_string(i), .className = "Many", .rect = {0, 0, 50, 50}});
        desktop.UserClick({10, 10});
    }
    AnswerSaveDialog({{.name = "crowded"}});
    ClickStop();

    ASSERT_EQ(toolkit.MessageBoxes().size(), 1u);
    EXPECT_EQ(
        LastMessageBox()->text,
        "The recording met more than 70 windows. Input to the windows beyond the 70th was not recorded.");
    EXPECT_EQ(LastMessageBox()->title, "Dexlane");
    EXPECT_TRUE(Saved("crowded.dxln").has_value());
}

TEST_F(SaveTest, EventsAreCopiedAsReadDroppingOtherTypesAndACutOffLastRecord) {
    // The temporary file as a damaged recorder might have left it (the
    // recording holds it open meanwhile).
    MemoryOutputStream events;
    ASSERT_TRUE(WriteEvent(events, KeyboardEventRecord{.WindowId = 1, .KeyCode = 'A', .delta = 5}));
    ASSERT_TRUE(WriteEvent(events, UnknownEventRecord{.EventType = 9}));
    ASSERT_TRUE(WriteEvent(events, MouseEventRecord{.WindowId = -10, .X = 3, .Y = 4, .delta = 6}, 301));
    ASSERT_TRUE(WriteEvent(events, KeyboardEventRecord{.WindowId = 1, .KeyCode = 'B', .delta = 7}));
    const std::string bytes = events.Bytes().substr(0, events.Bytes().size() - 3);
    toolkit.OnModal("SaveDialog", [&](ui::Form&, sim::SimToolkit& kit) {
        ASSERT_EQ(desktop.SimFiles().Overwrite(kTempFile, bytes), FileStatus::Ok);
        kit.Type(Dialog().fileNameBox, "copied");
        kit.Click(Dialog().saveButton);
    });
    RecordNothing({});

    MemoryOutputStream expected;
    ASSERT_TRUE(WriteVersionHeader(expected));
    ASSERT_TRUE(WriteLockKeyRecord(expected, false, false));
    ASSERT_TRUE(WriteEvent(expected, KeyboardEventRecord{1, 'A', 0, 0, 5}));
    ASSERT_TRUE(WriteEvent(expected, MouseEventRecord{.WindowId = -10, .X = 3, .Y = 4, .delta = 6}, 301));
    EXPECT_EQ(Saved("copied.dxln"), expected.Bytes());
}

TEST_F(SaveTest, TheCommandsAreEnabledAgainWhenTheDialogClosesBeforeTheFileIsWritten) {
    PutFile("again.dxln", "old");
    toolkit.OnModal("OverwritePrompt", [this](ui::Form&, sim::SimToolkit& kit) {
        EXPECT_TRUE(classic.newButton.Enabled());
        EXPECT_TRUE(tray.mnuNew.Enabled());
        EXPECT_FALSE(control.State().SaveDialogOpen);
        kit.Click(control.OverwritePromptForm().yesButton);
    });
    RecordNothing({{.name = "again"}});
    EXPECT_EQ(Saved("again.dxln"), Workspace().LockKeys(false, false).Bytes());
}

}  // namespace
}  // namespace dexlane::recording_control_test
