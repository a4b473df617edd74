// The program's life: the command line, another running Dexlane, the tray icon
// and its menu, the after-playback step, the close requests and the exit.
#include <algorithm>

#include "program_fixture.h"
#include "started_program.h"

namespace dexlane::program_testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

class ProgramShellTest : public ProgramFixture {
protected:
    bool AnyMainWindowShown() const { return classic.IsShown() || aqua.IsShown(); }

    // The tray's "&Exit" chosen while the modal form that open shows waits for
    // the user: the form closes with the program, which ends as at any exit.
    void ExitUnderModalForm(const std::string& form, const std::function<void()>& open) {
        ASSERT_TRUE(StartedUp(program, desktop));
        bool exited = false;
        toolkit.OnModal(form, [&](ui::Form&, sim::SimToolkit& kit) {
            kit.ChooseNextPopupItem("mnuExit");
            desktop.ClickTrayIcon(TrayEvent::RightButtonUp);
            exited = true;
        });
        open();
        EXPECT_TRUE(exited);
        EXPECT_TRUE(program.Ended());
        EXPECT_FALSE(desktop.TrayIconShown());
        EXPECT_EQ(desktop.ReadProfileValue(InProgramFolder("SETTINGS.INI"), "Settings", "ViewCategory", ""),
                  "Classic");
        const auto boxes = Boxes().size();
        toolkit.ShowMessageBox("later", "Dexlane", ui::mb::YesNo);  // nobody is there to answer
        EXPECT_EQ(Boxes().size(), boxes + 1);
        EXPECT_EQ(Boxes().back().answer, ui::mb::IdNo);
    }
};

TEST_F(ProgramShellTest, TheCommandLinePlaysItsFileAndLeavesOnlyTheTrayIcon) {
    StartTarget();
    StoreTyping("a b.dxln");
    desktop.SetCommandLineText("\"" + PathOf("a b.dxln") + "\"");
    ASSERT_TRUE(program.StartUp());
    EXPECT_EQ(Typed(), "ab");
    EXPECT_EQ(program.State().CurrentWorkspacePath, PathOf("a b.dxln"));
    EXPECT_THAT(RunLog(), EndsWith(",Complete\r\n"));
    EXPECT_FALSE(AnyMainWindowShown());
    EXPECT_TRUE(desktop.TrayIconShown());
    EXPECT_EQ(desktop.TrayTip(), "Dexlane");
    EXPECT_TRUE(classic.afterPlaybackTimer.Enabled());
    EXPECT_EQ(classic.afterPlaybackTimer.Interval(), 1u);

    // About four seconds later the success text goes; no window comes back.
    desktop.AdvanceBy(4000);
    EXPECT_TRUE(classic.afterPlaybackTimer.Enabled());
    desktop.AdvanceBy(10);
    EXPECT_FALSE(classic.afterPlaybackTimer.Enabled());
    EXPECT_FALSE(AnyMainWindowShown());
}

// A main window shown just before the playback can be activated only after
// the playback has brought its target to the front (under Wine the display
// tells of it later), and take the keys meant for the target.
TEST_F(ProgramShellTest, ACommandLinePlayShowsNoMainWindowAtAll) {
    StartTarget();
    StoreTyping("a b.dxln");
    desktop.SetCommandLineText("\"" + PathOf("a b.dxln") + "\"");
    ASSERT_TRUE(program.StartUp());
    EXPECT_EQ(Typed(), "ab");
    EXPECT_THAT(toolkit.ShownForms(), Not(Contains(classic.Name())));
    EXPECT_THAT(toolkit.ShownForms(), Not(Contains(aqua.Name())));
}

// A program folder and file names outside the ANSI code page reach the
// playback and the run log whole from the command line.
class CommandLineInAnyScriptTest : public ProgramShellTest,
                                   public ::testing::WithParamInterface<const char*> {};

TEST_P(CommandLineInAnyScriptTest, TheNamedFilePlaysAndIsLogged) {
    desktop.SetProgramFolder("C:\\Users\\用户\\AppData\\Local\\Programs\\Dexlane");
    ASSERT_EQ(desktop.Files().CreateFolder(Folder()), FileStatus::Ok);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), InProgramFolder("dxlnlog.txt"), ""), FileStatus::Ok);
    StartTarget();
    const std::string name = GetParam();
    StoreTyping(name);
    desktop.SetCommandLineText("\"" + PathOf(name) + "\"");
    ASSERT_TRUE(program.StartUp());
    EXPECT_EQ(Typed(), "ab");
    EXPECT_EQ(program.State().CurrentWorkspacePath, PathOf(name));
    EXPECT_THAT(RunLog(), StartsWith("\xEF\xBB\xBF" + name + ","));
    EXPECT_THAT(RunLog(), EndsWith(",Complete\r\n"));
    EXPECT_THAT(Boxes(), IsEmpty());
}

std::string ScriptOf(const ::testing::TestParamInfo<const char*>& param) {
    static const char* const kScripts[] = {"Accents", "Cjk", "Cyrillic", "Emoji"};
    return kScripts[param.index];
}

INSTANTIATE_TEST_SUITE_P(Names, CommandLineInAnyScriptTest,
                         ::testing::Values("café é.dxln", "中文.dxln", "Привет.dxln", "emoji 😀.dxln"),
                         ScriptOf);

TEST_F(ProgramShellTest, ACommandLineFileThatIsMissingIsReportedAndTheWindowsHideAllTheSame) {
    desktop.SetCommandLineText(PathOf("gone.dxln"));
    ASSERT_TRUE(program.StartUp());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Cannot find " + PathOf("gone.dxln"));
    EXPECT_EQ(RunLog(), "");
    EXPECT_FALSE(AnyMainWindowShown());
    EXPECT_FALSE(classic.afterPlaybackTimer.Enabled());
}

TEST_F(ProgramShellTest, AfterAPlaybackFromTheWindowTheWindowComesBackToTheFront) {
    StartTarget();
    StoreTyping("a.dxln");
    ASSERT_TRUE(program.StartUp());
    toolkit.ChooseListItem(classic.fileList, 0);
    toolkit.Click(classic.openButton);
    ASSERT_EQ(Typed(), "ab");
    EXPECT_NE(desktop.ForegroundWindow(), classic.Window());
    desktop.AdvanceBy(3900);
    EXPECT_NE(desktop.ForegroundWindow(), classic.Window());  // still the success text
    desktop.AdvanceBy(200);
    EXPECT_FALSE(classic.afterPlaybackTimer.Enabled());
    EXPECT_EQ(desktop.ForegroundWindow(), classic.Window());
}

TEST_F(ProgramShellTest, AnotherDexlaneIsEndedAtStartUp) {
    const auto older = desktop.StartApplication(JoinPath(desktop.ProgramFolder(), "dexlane.exe"),
                                                {.caption = "Dexlane", .className = "DexlaneForm"});
    desktop.AddTrayIconOfProcess(older.process);
    const auto impostor = desktop.StartApplication("C:\\Tools\\chat.exe", {.caption = "Dexlane"});
    ASSERT_TRUE(program.StartUp());
    EXPECT_FALSE(desktop.ProcessAlive(older.process));
    EXPECT_FALSE(desktop.TrayIconOfProcessShown(older.process));
    EXPECT_TRUE(desktop.ProcessAlive(impostor.process));
    EXPECT_TRUE(classic.IsShown());
}

// "/exit": Dexlane ends when the playback ends, with the exit code of its
// outcome, and no message box waits for a person.
TEST_F(ProgramShellTest, ExitEndsAfterThePlaybackWithTheCodeOfItsOutcome) {
    struct Case {
        const char* name;
        std::string commandLine;
        int exitCode;
        const char* logged;  // the end of the run-log line; "" for none
    };
    const Case cases[] = {
        {"complete", "/exit /speed:2 \"" + PathOf("a b.dxln") + "\"", kExitComplete, ",Complete\r\n"},
        {"damaged", "/exit \"" + PathOf("cut.dxln") + "\"", kExitFileUnusable, "is damaged"},
        {"missing", "/exit \"" + PathOf("gone.dxln") + "\"", kExitFileUnusable, ""},
        {"window not found", "/exit /repeat:2 \"" + PathOf("lost.dxln") + "\"", kExitWindowNotFound,
         "that was open during recording"},
        {"refused", "/exit /speed:1000 \"" + PathOf("a b.dxln") + "\"", kExitCommandLineRefused, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimDesktop freshDesktop;
        sim::SimToolkit freshToolkit{freshDesktop};
        const std::string folder = JoinPath(freshDesktop.ProgramFolder(), "My Macros");
        ASSERT_EQ(freshDesktop.Files().CreateFolder(folder), FileStatus::Ok);
        WorkspaceBuilder typing;
        typing.Window("Target", "TargetClass").Key(1, 'A', 10);
        WorkspaceBuilder cut = typing;
        WorkspaceBuilder lost;
        lost.Window("Lost", "LostClass").Key(1, 'A', 10);
        ASSERT_EQ(WriteAllBytes(freshDesktop.Files(), JoinPath(folder, "a b.dxln"), typing.Bytes()),
                  FileStatus::Ok);
        ASSERT_EQ(
            WriteAllBytes(freshDesktop.Files(), JoinPath(folder, "cut.dxln"), cut.CutLastBytes(2).Bytes()),
            FileStatus::Ok);
        ASSERT_EQ(WriteAllBytes(freshDesktop.Files(), JoinPath(folder, "lost.dxln"), lost.Bytes()),
                  FileStatus::Ok);
        const auto freshTarget = freshDesktop.StartApplication(
            "C:\\Apps\\target.exe", {.caption = "Target", .className = "TargetClass"});
        std::string line = c.commandLine;
        line.replace(line.find(Folder()), Folder().size(), folder);
        freshDesktop.SetCommandLineText(line);
        Program fresh(freshDesktop, freshToolkit);  // no run log yet: it is made without asking
        ASSERT_TRUE(fresh.StartUp());
        EXPECT_TRUE(fresh.Ended());
        EXPECT_EQ(fresh.ExitCode(), c.exitCode);
        EXPECT_THAT(freshToolkit.MessageBoxes(), IsEmpty());
        EXPECT_FALSE(freshDesktop.TrayIconShown());
        const std::string log =
            ReadAllBytes(freshDesktop.Files(), JoinPath(freshDesktop.ProgramFolder(), "dxlnlog.txt"))
                .value_or("");
        if (*c.logged != '\0') {
            EXPECT_THAT(log, ::testing::HasSubstr(c.logged));
        }
        if (c.exitCode == kExitComplete) {
            EXPECT_EQ(freshDesktop.TextArrivedIn(freshTarget.window), "a");
        }
    }
}

// A start with "/exit" while the running Dexlane records leaves that one
// alone and ends at once with a code of its own; without "/exit" the running
// one is ended as at every start.
TEST_F(ProgramShellTest, ExitWhileTheRunningCopyRecordsLeavesItAlone) {
    const auto older = desktop.StartApplication(JoinPath(desktop.ProgramFolder(), "dexlane.exe"),
                                                {.caption = "Dexlane", .className = "DexlaneForm"});
    desktop.CreateTopLevelWindow({.caption = "Recording...", .process = older.process});
    StartTarget();
    StoreTyping("a.dxln");
    desktop.SetCommandLineText("/exit \"" + PathOf("a.dxln") + "\"");
    ASSERT_TRUE(program.StartUp());
    EXPECT_TRUE(program.Ended());
    EXPECT_EQ(program.ExitCode(), kExitOtherCopyBusy);
    EXPECT_TRUE(desktop.ProcessAlive(older.process));
    EXPECT_EQ(desktop.Log().Count(sim::EntryKind::AskToEnd), 0u);
    EXPECT_EQ(Typed(), "");
}

// A refused command line without "/exit" says why, plays nothing, and leaves
// the main window up as at a start without a file.
TEST_F(ProgramShellTest, ARefusedCommandLineSaysWhyAndPlaysNothing) {
    StartTarget();
    StoreTyping("a.dxln");
    desktop.SetCommandLineText("/fast \"" + PathOf("a.dxln") + "\"");
    ASSERT_TRUE(program.StartUp());
    EXPECT_FALSE(program.Ended());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_THAT(Boxes()[0].text, ::testing::HasSubstr("\"/fast\""));
    EXPECT_THAT(Boxes()[0].text, ::testing::HasSubstr("/speed:F"));
    EXPECT_EQ(Typed(), "");
    EXPECT_TRUE(classic.IsShown());
}

// Another Dexlane looks for a window titled exactly "Dexlane": the Classic
// window must exist, hidden, in the Aqua look too, and after a command line
// has hidden both. The Aqua window, "Dexlane ", comes as it is shown, or once
// the Classic window has painted.
TEST_F(ProgramShellTest, TheClassicWindowExistsFromTheStartInEitherLookAndTheAquaOneOncePainted) {
    for (const std::string look : {"Funky", "Classic"}) {
        SCOPED_TRACE(look);
        sim::SimDesktop freshDesktop;
        ASSERT_EQ(freshDesktop.Files().CreateFolder(JoinPath(freshDesktop.ProgramFolder(), "My Macros")),
                  FileStatus::Ok);
        freshDesktop.WriteProfileValue(JoinPath(freshDesktop.ProgramFolder(), "SETTINGS.INI"), "Settings",
                                       "ViewCategory", look);
        sim::SimToolkit freshToolkit{freshDesktop};
        Program started{freshDesktop, freshToolkit};
        const auto captions = [&] {
            std::vector<std::string> found;
            freshDesktop.EnumerateWindows([&](WindowHandle window) {
                if (freshDesktop.WindowProcess(window) == freshDesktop.CurrentProcess())
                    found.push_back(freshDesktop.Caption(window, 64));
                return true;
            });
            return found;
        };
        ASSERT_TRUE(started.StartUp());
        EXPECT_THAT(captions(), Contains("Dexlane"));
        EXPECT_EQ(std::ranges::count(captions(), "Dexlane "), look == "Funky" ? 1 : 0);
        freshDesktop.AdvanceBy(1);
        EXPECT_THAT(captions(), ::testing::IsSupersetOf({"Dexlane", "Dexlane "}));
    }
}

// The window of the look shown gets its controls as it is shown; the other
// one, found by its caption from the start, gets them once the shown one has
// painted, when nothing else waits: not within the start-up a user waits for.
TEST_F(ProgramShellTest, TheHiddenLookGetsItsControlsOnlyAfterTheStartUp) {
    for (const std::string look : {"Funky", "Classic"}) {
        SCOPED_TRACE(look);
        sim::SimDesktop freshDesktop;
        ASSERT_EQ(freshDesktop.Files().CreateFolder(JoinPath(freshDesktop.ProgramFolder(), "My Macros")),
                  FileStatus::Ok);
        freshDesktop.WriteProfileValue(JoinPath(freshDesktop.ProgramFolder(), "SETTINGS.INI"), "Settings",
                                       "ViewCategory", look);
        sim::SimToolkit freshToolkit{freshDesktop};
        Program started{freshDesktop, freshToolkit};
        const Tick start = freshDesktop.Now();
        ASSERT_TRUE(started.StartUp());
        const bool aquaShown = look == "Funky";
        MainWindow& shown = aquaShown ? static_cast<MainWindow&>(started.Aqua()) : started.Classic();
        MainWindow& hidden = aquaShown ? static_cast<MainWindow&>(started.Classic()) : started.Aqua();
        EXPECT_EQ(freshToolkit.PreparedAt(shown), start);
        EXPECT_EQ(freshToolkit.PreparedAt(hidden), std::nullopt);
        EXPECT_EQ(freshDesktop.DebugTexts().size(), 1u);

        freshDesktop.AdvanceBy(20);
        EXPECT_TRUE(freshToolkit.PreparedAt(hidden).has_value());
        EXPECT_FALSE(hidden.IsShown());
        ASSERT_EQ(freshDesktop.DebugTexts().size(), 2u);
        EXPECT_THAT(freshDesktop.DebugTexts()[1], StartsWith("Dexlane after start-up: painted="));
        // Only once.
        freshDesktop.AdvanceBy(100);
        EXPECT_EQ(freshDesktop.DebugTexts().size(), 2u);
    }
}

// A start that plays at once prepares both looks before the playback's first
// pause: a window built in the middle of it would delay one of its inputs.
TEST_F(ProgramShellTest, ACommandLinePlayPreparesBothLooksBeforeItPlays) {
    StartTarget();
    StoreTyping("a b.dxln");
    desktop.SetCommandLineText("\"" + PathOf("a b.dxln") + "\"");
    const Tick start = desktop.Now();
    ASSERT_TRUE(program.StartUp());
    EXPECT_EQ(Typed(), "ab");
    EXPECT_EQ(toolkit.PreparedAt(classic), start);
    EXPECT_EQ(toolkit.PreparedAt(aqua), start);
}

// A Dexlane that answers the request ends by itself, as at its own exit: it
// is not killed. The start-up holds the lock that keeps copies started
// together apart until it has ended it and added its icon, and no longer.
TEST_F(ProgramShellTest, AnotherDexlaneIsAskedToEndFirstUnderTheStartUpLock) {
    const auto older = desktop.StartApplication(JoinPath(desktop.ProgramFolder(), "dexlane.exe"),
                                                {.caption = "Dexlane", .className = "DexlaneForm"});
    desktop.AnswerEndRequests(older.process);
    int locksWhenAsked = -1;
    desktop.ChangeAfter(0, [&] { locksWhenAsked = desktop.StartUpLocks(); });
    ASSERT_TRUE(program.StartUp());
    EXPECT_FALSE(desktop.ProcessAlive(older.process));
    EXPECT_EQ(desktop.Log().Count(sim::EntryKind::AskToEnd), 1u);
    EXPECT_EQ(desktop.Log().Count(sim::EntryKind::EndProcess), 0u);
    EXPECT_EQ(locksWhenAsked, 1) << "held while it looked for the other Dexlane";
    EXPECT_EQ(desktop.StartUpLocks(), 0);
}

// The start-up's turn on the virtual clock, against other copies scripted
// beside this one: an older copy still starting holds the lock until it is
// up, and only then is it found and asked to end; a copy started after this
// one takes this one's place while it waits; a copy that never finishes its
// start-up holds this one up for kStartUpLockWaitMs, then this one says why.
TEST_F(ProgramShellTest, TheStartUpHandshakeWithOtherCopiesOnTheVirtualClock) {
    constexpr const char* kWhyNotStarted =
        "Another copy of Dexlane has been starting for 20 seconds and does not finish. Wait a moment and start "
        "Dexlane again, or end that copy in the Task Manager.";
    struct Case {
        const char* name;
        Tick olderUpAt;                 // the older copy gives the lock back; 0: no older copy
        std::optional<Tick> newerAt;    // a newer copy starts
        bool unattended;                // "/exit" with a file
        StartUpTurn turn;
        Tick turnAt;
        std::string box;                // the one message box, "" for none
        const char* logged;             // the end of the run-log line, "" for none
    };
    const Tick t0 = sim::SimDesktop::kDefaultStartTick;
    const Case cases[] = {
        {"older copy up at 1.5 s", t0 + 1500, std::nullopt, false, StartUpTurn::Taken, t0 + 1500, "", ""},
        {"newer copy at 0.8 s", t0 + 3000, t0 + 800, false, StartUpTurn::NewerStart, t0 + 800, "", ""},
        {"newer copy, /exit", t0 + 3000, t0 + 800, true, StartUpTurn::NewerStart, t0 + 800, "",
         ",Failed To Open: Dexlane was started again meanwhile.\r\n"},
        {"older copy never up", t0 + 3'600'000, std::nullopt, false, StartUpTurn::TimedOut, t0 + 20000,
         std::string("Dexlane cannot start. ") + kWhyNotStarted, ""},
        {"older copy never up, /exit", t0 + 3'600'000, std::nullopt, true, StartUpTurn::TimedOut, t0 + 20000,
         "", "does not finish. Wait a moment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimDesktop copyDesktop;
        sim::SimToolkit copyToolkit{copyDesktop};
        const std::string folder = JoinPath(copyDesktop.ProgramFolder(), "My Macros");
        ASSERT_EQ(copyDesktop.Files().CreateFolder(folder), FileStatus::Ok);
        ASSERT_EQ(WriteAllBytes(copyDesktop.Files(), JoinPath(folder, "a.dxln"), ""), FileStatus::Ok);
        ASSERT_EQ(WriteAllBytes(copyDesktop.Files(), JoinPath(copyDesktop.ProgramFolder(), "dxlnlog.txt"), ""),
                  FileStatus::Ok);
        if (c.unattended) copyDesktop.SetCommandLineText("/exit \"" + JoinPath(folder, "a.dxln") + "\"");
        copyDesktop.HoldStartUpElsewhereUntil(c.olderUpAt);
        if (c.newerAt) copyDesktop.StartNewerCopyAt(*c.newerAt);
        // The older copy's window exists before it is up.
        const auto older = copyDesktop.StartApplication(JoinPath(copyDesktop.ProgramFolder(), "dexlane.exe"),
                                                        {.caption = "Dexlane", .className = "DexlaneForm"});
        copyDesktop.AnswerEndRequests(older.process);
        Program copy{copyDesktop, copyToolkit};

        EXPECT_EQ(StartedUp(copy, copyDesktop), c.turn == StartUpTurn::Taken);
        const auto* lock = copyDesktop.Log().Last(sim::EntryKind::LockStartUp);
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->time, c.turnAt);
        EXPECT_EQ(lock->numbers, (std::vector<std::int64_t>{Program::kStartUpLockWaitMs, static_cast<int>(c.turn)}));
        const auto asked = copyDesktop.Log().OfKind(sim::EntryKind::AskToEnd);
        if (c.turn == StartUpTurn::Taken) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_GE(asked[0].time, c.olderUpAt) << "asked while it was still starting";
            EXPECT_FALSE(copyDesktop.ProcessAlive(older.process));
            EXPECT_TRUE(copy.Classic().IsShown());
            EXPECT_TRUE(copyDesktop.TrayIconShown());
        } else {
            EXPECT_TRUE(asked.empty());
            EXPECT_TRUE(copyDesktop.ProcessAlive(older.process));
            EXPECT_TRUE(copy.Ended());
            EXPECT_EQ(copy.ExitCode(), kExitStartUpBusy);
            EXPECT_FALSE(copy.Classic().IsShown());
            EXPECT_FALSE(copyDesktop.TrayIconShown());
        }
        if (c.box.empty()) {
            EXPECT_THAT(copyToolkit.MessageBoxes(), IsEmpty());
        } else {
            ASSERT_EQ(copyToolkit.MessageBoxes().size(), 1u);
            EXPECT_EQ(copyToolkit.MessageBoxes()[0].text, c.box);
            EXPECT_EQ(copyToolkit.MessageBoxes()[0].title, "Dexlane Error");
        }
        const std::string log =
            ReadAllBytes(copyDesktop.Files(), JoinPath(copyDesktop.ProgramFolder(), "dxlnlog.txt")).value_or("");
        if (*c.logged == '\0') {
            EXPECT_EQ(log.find("a.dxln,"), std::string::npos) << log;
        } else {
            EXPECT_THAT(log, ::testing::HasSubstr(c.logged));
            EXPECT_THAT(log, ::testing::HasSubstr("a.dxln,"));
        }
    }
}

// The notices of the start-up (here: the run log was missing and is made)
// wait for the user with the lock given back, so that no other start waits
// for that user; an end request under such a notice ends the program as at
// its exit, and the start-up goes no further: the file named on the command
// line is not played.
TEST_F(ProgramShellTest, AStartUpNoticeWaitsWithTheLockGivenBackAndAnEndRequestUnderItEndsTheProgram) {
    ASSERT_EQ(desktop.Files().DeleteFileAt(InProgramFolder("dxlnlog.txt")), FileStatus::Ok);
    StartTarget();
    StoreTyping("a.dxln");
    desktop.SetCommandLineText("\"" + PathOf("a.dxln") + "\"");
    int locksAtNotice = -1;
    toolkit.AnswerNextMessageBoxWith([&](const sim::MessageBoxCall&) {
        locksAtNotice = desktop.StartUpLocks();
        desktop.RequestEnd();
        return ui::mb::IdOk;
    });
    ASSERT_TRUE(program.StartUp());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_THAT(Boxes()[0].text, StartsWith("Could not find file: '"));
    EXPECT_EQ(locksAtNotice, 0);
    EXPECT_TRUE(program.Ended());
    EXPECT_FALSE(desktop.TrayIconShown());
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(desktop.ReadProfileValue(InProgramFolder("SETTINGS.INI"), "Settings", "ViewCategory", ""),
              "Classic");
}

// "My Macros" cannot be opened (a file stands in its place): an end request
// while that is said ends the program without pruning the run log against
// lists that were never read.
TEST_F(ProgramShellTest, AnEndRequestUnderTheNoticeOfAnUnusableFolderKeepsTheRunLog) {
    const std::string logged = "\xEF\xBB\xBF" "a.dxln,20.12.2026 01:19:47,Complete\r\n";
    ASSERT_EQ(WriteAllBytes(desktop.Files(), InProgramFolder("dxlnlog.txt"), logged), FileStatus::Ok);
    ASSERT_EQ(desktop.SimFiles().RemoveFolder(Folder()), FileStatus::Ok);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), Folder(), "not a folder"), FileStatus::Ok);
    toolkit.AnswerNextMessageBoxWith([&](const sim::MessageBoxCall&) {
        desktop.RequestEnd();
        return ui::mb::IdOk;
    });
    EXPECT_FALSE(program.StartUp());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_THAT(Boxes()[0].text, StartsWith("Please make sure you have a Directory 'My Macros'"));
    EXPECT_TRUE(program.Ended());
    EXPECT_EQ(RunLog(), logged);
}

// Windows ending the session while this copy waits for its turn: the
// start-up goes on to where it can end cleanly, and ends there.
TEST_F(ProgramShellTest, AnEndRequestBeforeTheCopyIsUpEndsItOnceItIs) {
    const Tick t0 = desktop.Now();
    desktop.HoldStartUpElsewhereUntil(t0 + 1000);
    desktop.ChangeAt(t0 + 500, [&] { desktop.RequestEnd(); });
    ASSERT_TRUE(program.StartUp());
    EXPECT_TRUE(program.Ended());
    EXPECT_FALSE(desktop.TrayIconShown());
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(desktop.ReadProfileValue(InProgramFolder("SETTINGS.INI"), "Settings", "ViewCategory", ""),
              "Classic");
    EXPECT_EQ(desktop.StartUpLocks(), 0);
}

// The Dexlane running before writes its look and its place as it ends: the
// new one reads them after that, and shows what the user left.
TEST_F(ProgramShellTest, ASecondStartShowsTheLookAndPlaceTheEndingDexlaneWrote) {
    const std::string settingsFile = InProgramFolder("SETTINGS.INI");
    desktop.WriteProfileValue(settingsFile, "Settings", "ViewCategory", "Classic");
    desktop.WriteProfileValue(settingsFile, "Settings", "ViewType", "Basic");
    const auto older = desktop.StartApplication(JoinPath(desktop.ProgramFolder(), "dexlane.exe"),
                                                {.caption = "Dexlane", .className = "DexlaneForm"});
    desktop.AnswerEndRequests(older.process, [&] {
        desktop.WriteProfileValue(settingsFile, "Settings", "ViewCategory", "Funky");
        desktop.WriteProfileValue(settingsFile, "Settings", "ViewType", "Advanced");
        desktop.WriteProfileValue(settingsFile, "Settings", "WindowLeft", "3000");
        desktop.WriteProfileValue(settingsFile, "Settings", "WindowTop", "1500");
    });
    ASSERT_TRUE(program.StartUp());
    EXPECT_TRUE(aqua.IsShown());
    EXPECT_FALSE(classic.IsShown());
    EXPECT_TRUE(aqua.fileGrid.Visible());
    EXPECT_EQ(aqua.LeftTwips(), 3000);
    EXPECT_EQ(aqua.TopTwips(), 1500);

    // Its own end writes the same look back, and the place where it stands.
    aqua.Move(4500, 750, aqua.WidthTwips(), aqua.HeightTwips());
    program.ExitProgram();
    EXPECT_EQ(desktop.ReadProfileValue(settingsFile, "Settings", "ViewCategory", ""), "Funky");
    EXPECT_EQ(desktop.ReadProfileValue(settingsFile, "Settings", "ViewType", ""), "Advanced");
    EXPECT_EQ(desktop.ReadProfileValue(settingsFile, "Settings", "WindowLeft", ""), "4500");
    EXPECT_EQ(desktop.ReadProfileValue(settingsFile, "Settings", "WindowTop", ""), "750");
}

// Windows ending the session, or another Dexlane asking, ends the program
// as the tray's "&Exit" does: settings written, icon gone, modal forms closed.
TEST_F(ProgramShellTest, AnEndRequestEndsTheProgramAsTheTrayExitDoes) {
    ASSERT_TRUE(StartedUp(program, desktop));
    bool asked = false;
    toolkit.OnModal("AboutBox", [&](ui::Form&, sim::SimToolkit&) {
        desktop.RequestEnd();
        asked = true;
    });
    toolkit.ChooseNextPopupItem("mnuAbout");
    desktop.ClickTrayIcon(TrayEvent::RightButtonUp);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(program.Ended());
    EXPECT_FALSE(desktop.TrayIconShown());
    EXPECT_EQ(desktop.ReadProfileValue(InProgramFolder("SETTINGS.INI"), "Settings", "ViewCategory", ""),
              "Classic");
    desktop.RequestEnd();  // a second request finds the program ended
    EXPECT_TRUE(program.Ended());
}

// An end request that finds a playback inside a long recorded pause, a
// button held down: the pause ends at once, the button goes up and the run
// log gets its line before the program ends, long before the copy that asked
// would end this one without its clean-up.
TEST_F(ProgramShellTest, AnEndRequestInsideAPauseEndsThePlaybackAsEscDoesAndThenTheProgram) {
    StartTarget();
    WorkspaceBuilder file;
    file.Window("Target", "TargetClass").LeftDown(1, {100, 100}, 10).LeftUp(1, {100, 100}, 30000);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), PathOf("held.dxln"), file.Bytes()), FileStatus::Ok);
    ASSERT_TRUE(program.StartUp());
    Tick askedAt = 0;
    desktop.ChangeAfter(5000, [&] {
        askedAt = desktop.Now();
        desktop.RequestEnd();
    });
    toolkit.ChooseListItem(classic.fileList, 0);
    toolkit.Click(classic.openButton);

    ASSERT_NE(askedAt, 0u) << "the request came after the playback";
    const auto buttons = desktop.Log().OfKind(sim::EntryKind::MouseEvent);
    ASSERT_FALSE(buttons.empty());
    EXPECT_TRUE(buttons.back().numbers[0] & mouseeventf::LeftUp) << desktop.Log().Text();
    EXPECT_LT(buttons.back().time - askedAt, SingleInstance::kEndRequestWaitMs / 2) << desktop.Log().Text();
    EXPECT_LT(desktop.Now() - askedAt, SingleInstance::kEndRequestWaitMs / 2);
    EXPECT_THAT(RunLog(), ::testing::HasSubstr("held.dxln,"));
    EXPECT_THAT(RunLog(), EndsWith(",Failed To Open\r\n"));
    EXPECT_TRUE(program.Ended());
    EXPECT_FALSE(desktop.TrayIconShown());
}

TEST_F(ProgramShellTest, TheTrayMenuHasItsDefaultAndItsCloseIsGreyUntilAPlayback) {
    StartTarget();
    StoreTyping("a.dxln");
    ASSERT_TRUE(StartedUp(program, desktop));
    EXPECT_FALSE(classic.mnuClose.Enabled());
    toolkit.ChooseNextPopupItem("mnuClose");
    desktop.ClickTrayIcon(TrayEvent::RightButtonUp);
    ASSERT_EQ(toolkit.PopupMenus().size(), 1u);
    EXPECT_EQ(toolkit.PopupMenus()[0].menu, "mnuPopup");
    EXPECT_EQ(toolkit.PopupMenus()[0].defaultItem, "mnuLoadApplication");
    EXPECT_EQ(toolkit.PopupMenus()[0].chosen, "");  // greyed

    toolkit.ChooseNextPopupItemWith([](const ui::MenuItem&) { return "mnuSysTrayFilesList(1)"; });
    desktop.ClickTrayIcon(TrayEvent::RightButtonUp);
    EXPECT_EQ(Typed(), "ab");
    EXPECT_TRUE(classic.mnuClose.Enabled());

    // Moving over the icon and a single click do nothing.
    desktop.ClickTrayIcon(TrayEvent::LeftButtonUp);
    EXPECT_EQ(toolkit.PopupMenus().size(), 2u);
}

TEST_F(ProgramShellTest, TheTrayMenuComesToTheFrontThroughItsOneShotHook) {
    ASSERT_TRUE(StartedUp(program, desktop));
    std::string inFront;
    toolkit.ChooseNextPopupItemWith([&](const ui::MenuItem&) {
        inFront = desktop.ClassName(desktop.ForegroundWindow(), 256);
        return std::string();  // a click elsewhere closes the menu
    });
    desktop.ClickTrayIcon(TrayEvent::RightButtonUp);
    EXPECT_EQ(inFront, "#32768");
    const auto installs = desktop.Log().OfKind(sim::EntryKind::InstallHook);
    ASSERT_FALSE(installs.empty());
    EXPECT_EQ(installs.back().text, "WH_CALLWNDPROC");
    const auto removals = desktop.Log().OfKind(sim::EntryKind::RemoveHook);
    ASSERT_FALSE(removals.empty());
    EXPECT_EQ(removals.back().numbers, (std::vector<std::int64_t>{installs.back().numbers[0], 1}));
    EXPECT_EQ(desktop.Log().Count(sim::EntryKind::RemoveHook), 1u);  // removed once, by itself
}

// The first close that only hides the window says, once, where Dexlane went;
// a later run remembers that it said so.
TEST_F(ProgramShellTest, TheFirstCloseThatHidesTellsOnceInABalloonThatDexlaneRunsOnInTheTray) {
    ASSERT_TRUE(StartedUp(program, desktop));
    EXPECT_FALSE(toolkit.ClickCloseBox(classic));
    ASSERT_EQ(desktop.TrayBalloons().size(), 1u);
    EXPECT_EQ(desktop.TrayBalloons()[0],
              "Dexlane is still running: Dexlane goes on running here. Double-click its icon to open it again; "
              "right-click it and choose Exit to end it.");
    desktop.ClickTrayIcon(TrayEvent::LeftDoubleClick);
    ASSERT_TRUE(classic.IsShown());
    EXPECT_FALSE(toolkit.ClickCloseBox(classic));
    EXPECT_EQ(desktop.TrayBalloons().size(), 1u) << "told once";
    EXPECT_EQ(desktop.ReadProfileValue(InProgramFolder("SETTINGS.INI"), "Settings", "TrayBalloonShown", ""), "1");
}

TEST_F(ProgramShellTest, ADoubleClickShowsTheCurrentLookWithFreshLists) {
    desktop.WriteProfileValue(InProgramFolder("SETTINGS.INI"), "Settings", "ViewCategory", "Funky");
    ASSERT_TRUE(StartedUp(program, desktop));
    EXPECT_FALSE(toolkit.ClickCloseBox(aqua));
    EXPECT_FALSE(AnyMainWindowShown());
    StoreTyping("new.dxln");  // put there by hand
    toolkit.ChooseNextPopupItemWith([](const ui::MenuItem& menu) {
        // The tray's Open submenu is not read again by opening the menu.
        EXPECT_EQ(menu.Children().size() > 2 ? menu.Children()[2]->Children().size() : 0u, 1u);
        return std::string();
    });
    desktop.ClickTrayIcon(TrayEvent::RightButtonUp);
    desktop.ClickTrayIcon(TrayEvent::LeftDoubleClick);
    EXPECT_TRUE(aqua.IsShown());
    EXPECT_EQ(aqua.State(), ui::WindowState::Normal);
    EXPECT_FALSE(classic.IsShown());
    EXPECT_THAT(aqua.fileList.Items(), ElementsAre("new.dxln"));
}

TEST_F(ProgramShellTest, TrayExitRemovesTheIconWritesTheSettingsAndEnds) {
    ASSERT_TRUE(StartedUp(program, desktop));
    toolkit.ChooseNextPopupItem("mnuExit");
    desktop.ClickTrayIcon(TrayEvent::RightButtonUp);
    EXPECT_TRUE(program.Ended());
    EXPECT_FALSE(desktop.TrayIconShown());
    EXPECT_FALSE(AnyMainWindowShown());
    EXPECT_EQ(desktop.ReadProfileValue(InProgramFolder("SETTINGS.INI"), "Settings", "ViewCategory", ""),
              "Classic");
    desktop.RestartShell();  // a new taskbar after the exit brings no icon back
    EXPECT_FALSE(desktop.TrayIconShown());
}

TEST_F(ProgramShellTest, OpenDexlaneRestoresAMinimizedWindow) {
    ASSERT_TRUE(StartedUp(program, desktop));
    toolkit.Minimize(classic);
    toolkit.ChooseNextPopupItem("mnuLoadApplication");
    desktop.ClickTrayIcon(TrayEvent::RightButtonUp);
    EXPECT_EQ(classic.State(), ui::WindowState::Normal);
    EXPECT_TRUE(classic.IsShown());
}

TEST_F(ProgramShellTest, TrayExitUnderThePasswordWindowEnds) {
    WorkspaceBuilder file;
    file.Password("x").Window("Target", "TargetClass").Key(1, 'A', 10);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), PathOf("locked.dxln"), file.Bytes()), FileStatus::Ok);
    ExitUnderModalForm("PasswordWindow", [this] {
        toolkit.ChooseListItem(classic.fileList, 0);
        toolkit.Click(classic.openButton);
    });
}

TEST_F(ProgramShellTest, TrayExitUnderTheAboutBoxEnds) {
    ExitUnderModalForm("AboutBox", [this] {
        toolkit.ChooseNextPopupItem("mnuAbout");
        desktop.ClickTrayIcon(TrayEvent::RightButtonUp);
    });
}

TEST_F(ProgramShellTest, TrayExitDuringAPlaybackStopsItAndEnds) {
    StartTarget();
    WorkspaceBuilder file;
    file.Window("Target", "TargetClass").Key(1, 'A', 10).Key(1, 'B', 5000);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), PathOf("long.dxln"), file.Bytes()), FileStatus::Ok);
    ASSERT_TRUE(program.StartUp());
    desktop.After(3000, [this] {
        toolkit.ChooseNextPopupItem("mnuExit");
        desktop.ClickTrayIcon(TrayEvent::RightButtonUp);
    });
    toolkit.ChooseListItem(classic.fileList, 0);
    toolkit.Click(classic.openButton);
    EXPECT_EQ(Typed(), "a");
    EXPECT_TRUE(program.Ended());
    EXPECT_FALSE(desktop.TrayIconShown());
    EXPECT_THAT(RunLog(), EndsWith(",Failed To Open\r\n"));
}

TEST_F(ProgramShellTest, TheCloseCommandsCloseWhatThePlaybackOpened) {
    WorkspaceBuilder file;
    file.Window("Fresh", "FreshClass").Key(1, 'A', 10);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), PathOf("opens.dxln"), file.Bytes()), FileStatus::Ok);
    ASSERT_TRUE(StartedUp(program, desktop));
    sim::Application fresh;
    // The application opens while the playback waits to search for its window again.
    desktop.ChangeAfter(3000, [&] {
        fresh = desktop.StartApplication(
            "C:\\Apps\\fresh.exe", {.caption = "Fresh", .className = "FreshClass", .exitsOnClose = true});
    });
    toolkit.ChooseListItem(classic.fileList, 0);
    toolkit.Click(classic.openButton);
    ASSERT_TRUE(classic.closeButton.Enabled());
    toolkit.Click(classic.closeButton);
    EXPECT_FALSE(desktop.ProcessAlive(fresh.process));
    EXPECT_FALSE(classic.closeButton.Enabled());
    EXPECT_FALSE(aqua.closeButton.Enabled());
    EXPECT_FALSE(classic.mnuClose.Enabled());
}

TEST_F(ProgramShellTest, TheIconComesBackWhenTheShellRestarts) {
    ASSERT_TRUE(StartedUp(program, desktop));
    EXPECT_FALSE(toolkit.ClickCloseBox(classic));
    desktop.RestartShell();
    EXPECT_TRUE(desktop.TrayIconShown());
    EXPECT_EQ(desktop.TrayTip(), "Dexlane");
    desktop.ClickTrayIcon(TrayEvent::LeftDoubleClick);  // and reaches the hidden program
    EXPECT_TRUE(classic.IsShown());
}

TEST_F(ProgramShellTest, ClosingTheWindowDuringAPlaybackStopsIt) {
    StartTarget();
    WorkspaceBuilder file;
    file.Window("Target", "TargetClass").Key(1, 'A', 10).Key(1, 'B', 5000);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), PathOf("long.dxln"), file.Bytes()), FileStatus::Ok);
    ASSERT_TRUE(program.StartUp());
    desktop.After(3000, [this] { toolkit.ClickCloseBox(classic); });
    toolkit.ChooseListItem(classic.fileList, 0);
    toolkit.Click(classic.openButton);
    EXPECT_EQ(Typed(), "a");
    EXPECT_TRUE(program.State().EscapePlay);
    EXPECT_FALSE(classic.IsShown());
    EXPECT_FALSE(program.Ended());
    EXPECT_THAT(RunLog(), EndsWith(",Failed To Open\r\n"));
    EXPECT_EQ(desktop.InstalledKeyboardHooks(), 0u);
}

}  // namespace
}  // namespace dexlane::program_testing
