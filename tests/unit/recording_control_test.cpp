// The recording cycle from the New command to the saved workspace file, on
// the simulated desktop: start steps, the stop window, the stop steps, and
// the temporary file's life.
#include <gtest/gtest.h>

#include "recording/environment_variable.h"
#include "recording_control_fixture.h"

namespace dexlane::recording_control_test {
namespace {

using sim::EntryKind;

const WindowRecord kNotepad{.WindowCounter = 1,
                            .WindowCaption = "Untitled - Notepad",
                            .WindowClass = "Notepad",
                            .LeftX = 100,
                            .TopY = 120,
                            .Height = 300,
                            .Width = 400,
                            .WindowCreated = false,
                            .WindowCaptionAdded = true};

TEST_F(RecordingControlTest, NewRecordsTheClickAndKeysInNotepadAndSavesThemUnderTheTypedName) {
    classic.Show();
    OpenNotepad();
    toolkit.Click(classic.newButton);

    EXPECT_TRUE(Stop().IsShown());
    EXPECT_FALSE(classic.IsShown());
    EXPECT_EQ(Stop().Caption(), "Recording...");
    EXPECT_TRUE(Stop().Topmost());
    EXPECT_FALSE(app.AppIdle);
    EXPECT_EQ(desktop.InstalledMouseHooks(), 1u);
    EXPECT_EQ(desktop.InstalledKeyboardHooks(), 1u);
    EXPECT_EQ(control.State().RecordingFilePath, kTempFile);
    EXPECT_EQ(ReadAllBytes(desktop.Files(), kTempFile), "");

    desktop.AdvanceBy(300);
    desktop.UserClick({200, 200});
    desktop.AdvanceBy(120);
    desktop.UserTypeKey('H');
    desktop.AdvanceBy(80);
    desktop.UserTypeKey('I');
    AnswerSaveDialog({{.name = "  morning setup  "}});
    ClickStop();

    EXPECT_TRUE(app.AppIdle);
    EXPECT_EQ(desktop.InstalledMouseHooks(), 0u);
    EXPECT_EQ(desktop.InstalledKeyboardHooks(), 0u);
    EXPECT_FALSE(Stop().IsShown());
    EXPECT_TRUE(classic.IsShown());
    EXPECT_TRUE(control.State().RecordingSaved);
    const std::string expected = Workspace()
                                     .Window(kNotepad)
                                     .LockKeys(false, false)
                                     .Click(1, {200, 200}, 300)
                                     .Typed(1, 'H', 120)
                                     .Typed(1, 'I', 80)
                                     .Bytes();
    EXPECT_EQ(Saved("morning setup.dxln"), expected);
    EXPECT_EQ(MacroFiles(), std::vector<std::string>{"morning setup.dxln"});
    EXPECT_EQ(services.refreshes, 1);
    EXPECT_TRUE(services.shortcuts.empty());
    EXPECT_TRUE(services.runLogResets.empty());
    EXPECT_TRUE(toolkit.MessageBoxes().empty());
    // The temporary file stays until the next recording or the program's end.
    EXPECT_TRUE(desktop.Files().FileExists(kTempFile));
}

TEST_F(RecordingControlTest, StopStepsRunInOrderAndTellTheShellAboutAssociations) {
    classic.Show();
    AnswerSaveDialog({{}});
    toolkit.Click(classic.newButton);
    const int hiddenAtStart = services.statusHidden;
    const std::size_t mark = desktop.Log().Mark();
    ClickStop();

    EXPECT_EQ(hiddenAtStart, 1);
    EXPECT_EQ(services.statusHidden, 3);  // in EndRecording and after the main window is back
    const auto removed = desktop.Log().OfKind(EntryKind::RemoveHook, mark);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].numbers.at(0),
              static_cast<std::int64_t>(hooks.MouseHookHandle()));  // the mouse hook first
    EXPECT_EQ(removed[1].numbers.at(0), static_cast<std::int64_t>(hooks.KeyboardHookHandle()));
    const auto notified = desktop.Log().OfKind(EntryKind::ShellNotify, mark);
    ASSERT_EQ(notified.size(), 1u);
    EXPECT_EQ(notified[0].numbers, std::vector<std::int64_t>{0x08000000});
    // The stop window goes, then the main window comes, then the dialog.
    EXPECT_EQ(toolkit.ShownForms(), (std::vector<std::string>{"ClassicMainWindow", "StopWindow",
                                                              "ClassicMainWindow", "SaveDialog"}));
}

// The commands each variant disables, and what comes back after the save.
TEST_F(RecordingControlTest, EachVariantDisablesItsOwnCommandsAndTheTrayAndTheSaveEnablesThemAgain) {
    struct Case {
        RecordingVariant variant;
        bool classicDisabled, aquaDisabled;
    };
    for (const Case c :
         {Case{RecordingVariant::Classic, true, false}, Case{RecordingVariant::Aqua, false, true}}) {
        SCOPED_TRACE(c.variant == RecordingVariant::Aqua ? "Aqua" : "Classic");
        StandInMainWindow& window = c.variant == RecordingVariant::Aqua ? aqua : classic;
        window.Show();
        toolkit.Click(window.newButton);
        for (auto [w, disabled] :
             {std::pair{&classic, c.classicDisabled}, std::pair{&aqua, c.aquaDisabled}}) {
            EXPECT_EQ(w->newButton.Enabled(), !disabled) << w->Name();
            EXPECT_EQ(w->openButton.Enabled(), !disabled) << w->Name();
        }
        EXPECT_EQ(classic.mnuFileNew.Enabled(), !c.classicDisabled);
        EXPECT_EQ(classic.mnuFileOpen.Enabled(), !c.classicDisabled);
        EXPECT_TRUE(aqua.mnuFileNew.Enabled());  // the Aqua variant leaves its File menu alone
        for (ui::MenuItem* item : {&tray.mnuNew, &tray.mnuOpen, &tray.mnuLoadApplication})
            EXPECT_FALSE(item->Enabled()) << item->Name();

        AnswerSaveDialog({{}});
        ClickStop();
        for (StandInMainWindow* w : {&classic, &aqua}) {
            EXPECT_TRUE(w->newButton.Enabled());
            EXPECT_TRUE(w->openButton.Enabled());
            EXPECT_TRUE(w->mnuFileNew.Enabled());
            EXPECT_TRUE(w->mnuFileOpen.Enabled());
            EXPECT_FALSE(w->closeButton.Enabled()) << "no playback to close after a recording";
        }
        for (ui::MenuItem* item : {&tray.mnuNew, &tray.mnuOpen, &tray.mnuLoadApplication})
            EXPECT_TRUE(item->Enabled()) << item->Name();
        EXPECT_FALSE(tray.mnuClose.Enabled());
        classic.Hide();
    }
}

TEST_F(RecordingControlTest, NewInTheAquaWindowGivesTheAquaLookAndTheCurrentViewComesBack) {
    for (const char* view : {"Funky", "Classic"}) {
        SCOPED_TRACE(view);
        app.ViewCategory = view;
        aqua.Show();
        toolkit.Click(aqua.newButton);
        EXPECT_FALSE(aqua.IsShown());
        EXPECT_FALSE(classic.IsShown());
        const ui::Button& stop = control.StopWindowForm().stopButton;
        EXPECT_EQ(stop.Bounds(), (ui::TwipsRect{300, 90, 705, 535}));
        EXPECT_EQ(stop.Region(), (ui::RoundedRegion{1, 1, 46, 35, 25, 25}));
        EXPECT_EQ(stop.Picture(), "FACE_STOP_AQUA");
        EXPECT_FALSE(control.State().AquaLookAtStart);  // used up by the stop window

        AnswerSaveDialog({{}});
        ClickStop();
        const bool funky = std::string(view) == "Funky";
        EXPECT_EQ(aqua.IsShown(), funky);
        EXPECT_EQ(classic.IsShown(), !funky);
        aqua.Hide();
        classic.Hide();
    }
}

// Windows keeps a captioned window at a least width, which may be wider than
// the stop window's design: the button stays in the middle of the surface.
TEST_F(RecordingControlTest, TheStopButtonStaysInTheMiddleOfAWindowTheSystemWidened) {
    toolkit.ChooseMenu(tray.mnuNew);
    StopWindow& window = control.StopWindowForm();
    window.TakePlace(window.LeftTwips(), window.TopTwips(), 1290 + 360, 780);
    EXPECT_EQ(window.stopButton.Bounds(), (ui::TwipsRect{480, 90, 705, 570}));
    window.TakePlace(window.LeftTwips() + 150, window.TopTwips(), 1290 + 360, 780);  // only moved
    EXPECT_EQ(window.stopButton.Bounds(), (ui::TwipsRect{480, 90, 705, 570}));
    window.TakePlace(window.LeftTwips(), window.TopTwips(), 1290, 780);
    EXPECT_EQ(window.stopButton.Bounds(), (ui::TwipsRect{300, 90, 705, 570}));
}

TEST_F(RecordingControlTest, TheTrayNewWithNoWindowShownGivesTheClassicLookAndWithTheAquaWindowTheAquaLook) {
    toolkit.ChooseMenu(tray.mnuNew);  // tray: the Classic variant, nothing shown
    ASSERT_TRUE(Stop().IsShown());
    const ui::Button& stop = control.StopWindowForm().stopButton;
    EXPECT_EQ(stop.Bounds(), (ui::TwipsRect{300, 90, 705, 570}));
    EXPECT_EQ(stop.Region(), (ui::RoundedRegion{1, 1, 46, 36, 30, 30}));
    EXPECT_EQ(stop.Picture(), "FACE_STOP");
    EXPECT_EQ(stop.BackColour(), (ui::Colour{255, 255, 255}));
    EXPECT_EQ(stop.ToolTip(), "Stop recording the activity");
    EXPECT_FALSE(classic.newButton.Enabled());
    AnswerSaveDialog({{}, {}});
    ClickStop();

    aqua.Show();
    classic.Hide();
    toolkit.ChooseMenu(tray.mnuNew);
    EXPECT_FALSE(aqua.IsShown()) << "the Classic variant hides the Aqua window that was showing";
    EXPECT_EQ(stop.Region(), (ui::RoundedRegion{1, 1, 46, 35, 25, 25}));
    ClickStop();
}

TEST_F(RecordingControlTest, TheStopWindowSitsAboveTheTaskbarInTheBottomRightCornerOnTopOfEverything) {
    desktop.CreateShellSurfaces();
    const Rect area = desktop.WorkArea();
    classic.Show();
    toolkit.Click(classic.newButton);
    OpenNotepad();  // a window opened later stays below

    const ui::TwipsSize outer = toolkit.OuterSize(Stop());
    EXPECT_GT(outer.height, Stop().HeightTwips()) << "1290 x 780 is the size inside the frame";
    EXPECT_EQ(Stop().WidthTwips(), 1290);
    EXPECT_EQ(Stop().HeightTwips(), 780);
    EXPECT_EQ(Stop().LeftTwips() + outer.width, area.right * 15 - 290);
    EXPECT_EQ(Stop().TopTwips() + outer.height, area.bottom * 15 - 290);
    EXPECT_EQ(desktop.ZOrder().front(), Stop().Window());
    EXPECT_FALSE(Stop().ShowsInTaskbar());
    EXPECT_FALSE(Stop().HasCloseBox());
    AnswerSaveDialog({{}});
    ClickStop();
}

TEST_F(RecordingControlTest, AltF4OnTheStopWindowIsRefusedAndMinimisingBringsItStraightBack) {
    classic.Show();
    toolkit.Click(classic.newButton);
    EXPECT_FALSE(toolkit.ClickCloseBox(Stop()));
    EXPECT_FALSE(Stop().RequestClose(ui::CloseReason::User));
    EXPECT_TRUE(Stop().IsShown());
    EXPECT_FALSE(app.AppIdle);

    toolkit.Minimize(Stop());
    EXPECT_EQ(Stop().State(), ui::WindowState::Normal);
    EXPECT_FALSE(desktop.IsMinimized(Stop().Window()));
    EXPECT_TRUE(Stop().IsShown());
    AnswerSaveDialog({{}});
    ClickStop();
}

TEST_F(RecordingControlTest, EveryActivationOfTheStopWindowButByAClickTellsItsButtonItLostTheFocus) {
    classic.Show();
    const std::size_t mark = desktop.Log().Mark();
    toolkit.Click(classic.newButton);
    OpenNotepad();
    toolkit.Activate(Stop());
    OpenNotepad();
    toolkit.Activate(Stop(), true);  // the press on the button must not end early

    std::vector<std::vector<std::int64_t>> posted;
    for (const auto& entry : desktop.Log().OfKind(EntryKind::PostMessage, mark)) {
        EXPECT_EQ(entry.text, "StopWindow.stopButton");
        posted.push_back(entry.numbers);
    }
    EXPECT_EQ(posted, (std::vector<std::vector<std::int64_t>>{{8, 1, 1}, {8, 1, 1}}));
    AnswerSaveDialog({{}});
    ClickStop();
}

TEST(ReadEnvironmentVariableTest, AValueMustFitIntoTheBufferOf255CharactersWithItsNul) {
    struct Case {
        std::optional<std::string> value;
        std::string read;
    };
    const std::string fits(254, 'x');
    const std::string tooLong(255, 'x');
    for (const Case& c : {Case{std::nullopt, ""}, Case{"", ""}, Case{"C:\\Temp", "C:\\Temp"},
                          Case{fits, fits}, Case{tooLong, ""}}) {
        sim::SimDesktop desktop;
        desktop.SetEnvironmentVariable("TEMP", c.value);
        EXPECT_EQ(ReadEnvironmentVariable(desktop, "TEMP"), c.read) << c.value.value_or("(unset)").size();
    }
}

TEST_F(RecordingControlTest, TheTemporaryFileGoesIntoTempWithOneBackslashOrIntoTheProgramFolder) {
    ASSERT_EQ(desktop.SimFiles().CreateFolders("C:\\Temp"), FileStatus::Ok);
    struct Case {
        std::optional<std::string> temp;
        std::string path;
    };
    const std::string programFile = std::string(kProgramFolder) + "\\TempZAD.tuvo";
    for (const Case& c : {Case{"C:\\Temp\\", "C:\\Temp\\TempZAD.tuvo"},
                          Case{"C:\\Temp", "C:\\Temp\\TempZAD.tuvo"}, Case{std::nullopt, programFile},
                          Case{"", programFile}, Case{"C:\\" + std::string(260, 'x'), programFile}}) {
        SCOPED_TRACE(c.temp.value_or("(unset)"));
        desktop.SetEnvironmentVariable("TEMP", c.temp);
        classic.Show();
        toolkit.Click(classic.newButton);
        EXPECT_EQ(control.State().RecordingFilePath, c.path);
        EXPECT_TRUE(desktop.Files().FileExists(c.path));
        AnswerSaveDialog({{}});
        ClickStop();
    }
}

TEST_F(RecordingControlTest, TwoRecordingsInOneRunShareTheTemporaryFileWhichTheSecondStartEmpties) {
    classic.Show();
    OpenNotepad();
    toolkit.Click(classic.newButton);
    desktop.UserClick({200, 200});
    AnswerSaveDialog({{.name = "first"}, {.name = "second"}});
    ClickStop();
    ASSERT_GT(ReadAllBytes(desktop.Files(), kTempFile)->size(), 0u);

    toolkit.Click(classic.newButton);
    EXPECT_EQ(control.State().RecordingsStarted, 2);
    EXPECT_EQ(ReadAllBytes(desktop.Files(), kTempFile), "") << "made anew, empty";
    ClickStop();
    EXPECT_EQ(Saved("second.dxln"), Workspace().LockKeys(false, false).Bytes());
}

TEST_F(RecordingControlTest, AFileOfARecordingNeverDealtWithGoesAtTheNextStartEvenWhenTempChanged) {
    ASSERT_EQ(desktop.SimFiles().CreateFolders("C:\\Other"), FileStatus::Ok);
    classic.Show();
    toolkit.Click(classic.newButton);
    // The program's exit closes the dialog: the recording is neither saved nor discarded.
    toolkit.OnModal("SaveDialog", [this](ui::Form&, sim::SimToolkit&) { control.StopForProgramExit(); });
    ClickStop();
    ASSERT_FALSE(control.State().RecordingSaved);
    ASSERT_TRUE(desktop.Files().FileExists(kTempFile));

    desktop.SetEnvironmentVariable("TEMP", "C:\\Other");
    toolkit.Click(classic.newButton);
    EXPECT_FALSE(desktop.Files().FileExists(kTempFile));
    EXPECT_TRUE(desktop.Files().FileExists("C:\\Other\\TempZAD.tuvo"));
    AnswerSaveDialog({{}});
    ClickStop();

    // A dealt-with recording's file stays where it was.
    desktop.SetEnvironmentVariable("TEMP", "C:\\WINDOWS\\TEMP");
    toolkit.Click(classic.newButton);
    EXPECT_TRUE(desktop.Files().FileExists("C:\\Other\\TempZAD.tuvo"));
    AnswerSaveDialog({{}});
    ClickStop();
}

TEST_F(RecordingControlTest, AtProgramEndOnlyTheFileOfARecordingNeitherSavedNorDiscardedIsDeleted) {
    control.DeleteUnsavedRecordingFile();  // nothing recorded yet: nothing to do
    classic.Show();
    toolkit.Click(classic.newButton);
    AnswerSaveDialog({{}});
    ClickStop();
    control.DeleteUnsavedRecordingFile();
    EXPECT_TRUE(desktop.Files().FileExists(kTempFile)) << "discarded in the dialog: dealt with";

    toolkit.Click(classic.newButton);
    control.StopForProgramExit();  // the tray's Exit during a recording
    EXPECT_TRUE(app.AppIdle);
    EXPECT_FALSE(Stop().IsShown());
    EXPECT_EQ(desktop.InstalledMouseHooks() + desktop.InstalledKeyboardHooks(), 0u);
    EXPECT_EQ(toolkit.ShownForms().back(), "StopWindow") << "nothing saved";
    control.DeleteUnsavedRecordingFile();
    EXPECT_FALSE(desktop.Files().FileExists(kTempFile));
}

TEST_F(RecordingControlTest, NewWhilePlaybackRunsIsIgnored) {
    classic.Show();
    app.AppIdle = false;  // a playback runs
    app.PlaybackActive = true;
    toolkit.Click(classic.newButton);
    EXPECT_FALSE(Stop().IsShown());
    EXPECT_TRUE(classic.IsShown());
    EXPECT_TRUE(classic.newButton.Enabled());
    EXPECT_EQ(control.State().RecordingsStarted, 0);
    EXPECT_EQ(services.statusHidden, 0) << "the playback's status window stays";
    EXPECT_EQ(desktop.InstalledMouseHooks(), 0u);
    EXPECT_TRUE(app.PlaybackActive);
}

TEST_F(RecordingControlTest, ARecordingFileThatCannotBeMadeIsReportedAndNothingIsRecorded) {
    desktop.SetEnvironmentVariable("TEMP", "C:\\No Such Folder");
    classic.Show();
    toolkit.Click(classic.newButton);

    ASSERT_EQ(toolkit.MessageBoxes().size(), 1u);
    EXPECT_EQ(
        LastMessageBox()->text,
        "Dexlane cannot record: the temporary recording file \"C:\\No Such Folder\\TempZAD.tuvo\" could "
        "not be created (the file or folder does not exist).");
    EXPECT_EQ(LastMessageBox()->title, "Dexlane Error");
    EXPECT_EQ(LastMessageBox()->flags, ui::mb::Ok | ui::mb::SetForeground);
    EXPECT_TRUE(app.AppIdle);
    EXPECT_FALSE(Stop().IsShown());
    EXPECT_TRUE(classic.IsShown());
    EXPECT_EQ(desktop.InstalledMouseHooks() + desktop.InstalledKeyboardHooks(), 0u);
    for (StandInMainWindow* w : {&classic, &aqua}) {
        EXPECT_TRUE(w->newButton.Enabled());
        EXPECT_TRUE(w->openButton.Enabled());
        EXPECT_TRUE(w->mnuFileNew.Enabled());
    }
    EXPECT_TRUE(tray.mnuNew.Enabled());

    // With a usable folder the next New records.
    desktop.SetEnvironmentVariable("TEMP", "C:\\WINDOWS\\TEMP");
    toolkit.Click(classic.newButton);
    EXPECT_TRUE(Stop().IsShown());
    AnswerSaveDialog({{}});
    ClickStop();
}

// Keys that reached the hooks just before the stop button's click wait to be
// delivered when the click comes: on top of the message loop, or inside the
// recorder's message processing while it records the key before them.
TEST_F(RecordingControlTest, EveryKeyTypedBeforeTheStopClickIsSavedInOrder) {
    struct Case {
        const char* when;
        bool clickNested;
    };
    for (const Case c : {Case{"the click first in the queue", false}, Case{"the click behind the keys", true}}) {
        SCOPED_TRACE(c.when);
        classic.Show();
        OpenNotepad();
        toolkit.Click(classic.newButton);
        desktop.UserClick({200, 200});
        desktop.ChangeAfter(100, [&] {
            for (const std::uint32_t key : {'A', 'B', 'C'}) desktop.UserTypeKey(key);
            if (c.clickNested) desktop.After(0, [&] { ClickStop(); });
        });
        if (!c.clickNested) desktop.After(100, [&] { ClickStop(); });
        const std::string name = c.clickNested ? "nested" : "first";
        AnswerSaveDialog({{.name = name}});
        desktop.AdvanceBy(200);

        ASSERT_FALSE(Stop().IsShown());
        const std::string expected = Workspace()
                                         .Window(kNotepad)
                                         .LockKeys(false, false)
                                         .Click(1, {200, 200}, 0)
                                         .Typed(1, 'A', 100)
                                         .Typed(1, 'B', 0)
                                         .Typed(1, 'C', 0)
                                         .Bytes();
        EXPECT_EQ(Saved(name + ".dxln"), expected);
        EXPECT_EQ(desktop.InstalledMouseHooks() + desktop.InstalledKeyboardHooks(), 0u);
    }
}

// Ctrl held down while the stop button is clicked: the saved recording lets
// it go at the click, so that its playback leaves no key down.
TEST_F(RecordingControlTest, AKeyHeldAtTheStopClickIsLetGoThereInTheSavedRecording) {
    classic.Show();
    OpenNotepad();
    mnuRecordMouseMove.SetChecked(false);
    toolkit.Click(classic.newButton);
    desktop.AdvanceBy(100);
    desktop.UserClick({200, 200});
    desktop.AdvanceBy(50);
    desktop.UserKeyDown(vk::Control);
    desktop.AdvanceBy(400);
    AnswerSaveDialog({{.name = "held"}});
    ClickStop();

    const std::string expected = Workspace()
                                     .Window(kNotepad)
                                     .LockKeys(false, false)
                                     .Click(1, {200, 200}, 100)
                                     .Key(1, vk::Control, 0, 50)
                                     .Key(1, vk::Control, 1, 400)
                                     .Bytes();
    EXPECT_EQ(Saved("held.dxln"), expected);
}

// The input that finds the window table full brings the notice at once,
// while the recording still runs: the stop window widens to the left of its
// button and stays in its corner. The next recording starts without it.
TEST_F(RecordingControlTest, TheStopWindowSaysAtOnceThatTheRecordingCanTakeNoMoreWindows) {
    desktop.CreateShellSurfaces();
    const Rect area = desktop.WorkArea();
    classic.Show();
    toolkit.Click(classic.newButton);
    StopWindow& stop = control.StopWindowForm();
    const auto clickNewWindow = [this](int number) {
        desktop.CreateTopLevelWindow(
            {.caption = "Window " + std::to_string(number), .className = "Cls", .rect = {0, 0, 300, 300}});
        desktop.AdvanceBy(10);
        desktop.UserClick({50, 50});
    };
    for (int number = 1; number <= EventRecorder::kWindowCapacity; ++number) clickNewWindow(number);
    EXPECT_FALSE(stop.ShowsWindowTableFull());
    EXPECT_FALSE(stop.tableFullText.Visible());
    EXPECT_EQ(stop.WidthTwips(), 1290);

    clickNewWindow(71);
    EXPECT_TRUE(stop.ShowsWindowTableFull());
    EXPECT_TRUE(stop.tableFullText.Visible());
    EXPECT_TRUE(stop.tableFullIcon.Visible());
    EXPECT_EQ(stop.tableFullText.Text(), StopWindow::kWindowTableFullText);
    EXPECT_EQ(stop.WidthTwips(), 1290 + 4500);
    EXPECT_EQ(stop.stopButton.Bounds(), (ui::TwipsRect{4500 + 300, 90, 705, 570}));
    const ui::TwipsSize outer = toolkit.OuterSize(stop);
    EXPECT_EQ(stop.LeftTwips() + outer.width, area.right * 15 - 290);
    EXPECT_EQ(stop.TopTwips() + outer.height, area.bottom * 15 - 290);
    EXPECT_TRUE(stop.IsShown());
    EXPECT_TRUE(stop.Topmost());
    EXPECT_TRUE(toolkit.MessageBoxes().empty());
    EXPECT_EQ(dialogShowings, 0u);
    clickNewWindow(72);
    EXPECT_EQ(stop.WidthTwips(), 1290 + 4500);  // widened once

    AnswerSaveDialog({{.name = "many windows"}, {}});
    ClickStop();
    EXPECT_TRUE(desktop.Files().FileExists(std::string(kMacroFolder) + "\\many windows.dxln"));

    toolkit.Click(classic.newButton);
    EXPECT_FALSE(stop.ShowsWindowTableFull());
    EXPECT_EQ(stop.WidthTwips(), 1290);
    EXPECT_EQ(stop.stopButton.Bounds(), (ui::TwipsRect{300, 90, 705, 570}));
    EXPECT_EQ(stop.LeftTwips() + toolkit.OuterSize(stop).width, area.right * 15 - 290);
    ClickStop();
}

}  // namespace
}  // namespace dexlane::recording_control_test
