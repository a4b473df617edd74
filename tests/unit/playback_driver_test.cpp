// Play: how each kind of playback ends, what the user interface
// and the run log see of it, and the commands it refuses.
#include <random>

#include "playback/password_window.h"
#include "playback_fixture.h"
#include "workspace/password_scramble.h"

namespace dexlane::playback_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

const Lines kCompleted{"ClearFileSelections", "HideStatusWindow",          "ShowSettingUpStatus",
                       "DisableCloseButtons", "DisableAfterPlaybackTimer", "EnableCloseCommands",
                       "ShowSuccessStatus",   "ArmAfterPlaybackTimer",     "RecordRun"};
const Lines kStopped{
    "ClearFileSelections",       "HideStatusWindow",    "ShowSettingUpStatus", "DisableCloseButtons",
    "DisableAfterPlaybackTimer", "EnableCloseCommands", "HideStatusWindow",    "RecordRun"};

class PlaybackDriverTest : public PlaybackTest {
protected:
    const std::string complete = std::string(kPath) + " Complete";
    const std::string failed = std::string(kPath) + " Failed To Open";

    WorkspaceBuilder TypeIntoTarget(std::int32_t version = kFormatVersion3) {
        WorkspaceBuilder file(version);
        file.Window("Target", "TargetClass").Key(1, 'A', 10).Key(1, 'B', 10);
        return file;
    }
    WorkspaceBuilder ProtectedTarget(const std::string& password) {
        WorkspaceBuilder file;
        file.Password(*ScramblePassword(password, kScrambleMode))
            .Window("Target", "TargetClass")
            .Key(1, 'A', 10);
        return file;
    }
    // Answers the password window with each attempt in turn, or cancels it.
    void AnswerPassword(std::vector<std::string> attempts, bool cancelAtEnd = false) {
        toolkit.OnModal("PasswordWindow", [attempts, cancelAtEnd](ui::Form& form, sim::SimToolkit& kit) {
            PasswordWindow& f5 = dynamic_cast<PasswordWindow&>(form);
            for (const std::string& attempt : attempts) {
                kit.Type(f5.passwordBox, attempt);
                kit.Click(f5.okButton);
            }
            if (cancelAtEnd) kit.Click(f5.cancelButton);
        });
    }
    std::size_t PasswordWindowsShown() const {
        return static_cast<std::size_t>(
            std::count(toolkit.ShownForms().begin(), toolkit.ShownForms().end(), "PasswordWindow"));
    }
    void PlayFile() {
        MarkStart();
        driver.Play({.path = kPath});
    }
    void ExpectIdleAfterwards() {
        EXPECT_TRUE(state.AppIdle);
        EXPECT_FALSE(state.PlaybackActive);
        EXPECT_EQ(desktop.InstalledKeyboardHooks(), 0u);
    }
};

TEST_F(PlaybackDriverTest, FileWithoutPasswordPlaysAtOnceAndCompletes) {
    const auto target = StartApp("target", "Target", "TargetClass");
    Store(TypeIntoTarget());
    PlayFile();
    EXPECT_EQ(PasswordWindowsShown(), 0u);
    EXPECT_EQ(desktop.TextArrivedIn(target.window), "ab");
    EXPECT_EQ(surroundings.calls, kCompleted);
    EXPECT_THAT(surroundings.runs, ElementsAre(complete));
    EXPECT_EQ(driver.PlaybackEndTick(), desktop.Now());
    EXPECT_FALSE(state.EscapePlay);
    EXPECT_THAT(Messages(), IsEmpty());
    ExpectIdleAfterwards();
    // The close command has the windows of this playback, their matches ended.
    EXPECT_EQ(playback.engine.windows.PlayTimeWindowCount, 1);
    EXPECT_EQ(playback.engine.windows.Entry(1).TopLevelWindowHandle, target.window);
    EXPECT_FALSE(playback.engine.windows.Entry(1).WindowHandleAssigned);
    EXPECT_FALSE(playback.engine.windows.Entry(1).WindowPlaced);
}

// The version step, the password step, the screen record at the end and the
// events all read the one stream the driver opened.
TEST_F(PlaybackDriverTest, OnePlaybackOpensItsFileOnce) {
    const auto target = StartApp("target", "Target", "TargetClass");
    const auto screens = [&](const std::string& caption) {
        return ScreenRecord{desktop.Monitors(), {{1, caption, "TargetClass", {200, 150, 600, 450}, "target.exe"}}};
    };
    const std::string longCaption(100000, 'x');  // a record larger than the first read from the end
    struct Case {
        const char* name;
        WorkspaceBuilder file;
        bool password = false;
    };
    const Case cases[] = {
        {"without a screen record", TypeIntoTarget()},
        {"with a screen record", TypeIntoTarget().Screens(screens("Target"))},
        {"with a screen record larger than 64 KB", TypeIntoTarget().Screens(screens(longCaption))},
        {"with a password", ProtectedTarget("Secret").Key(1, 'B', 10).Screens(screens("Target")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.file);
        const std::size_t opensBefore = desktop.SimFiles().ReadOpens(kPath);
        const std::string typedBefore = desktop.TextArrivedIn(target.window);
        if (c.password) AnswerPassword({"Secret"});
        surroundings.runs.clear();
        PlayFile();
        EXPECT_EQ(desktop.SimFiles().ReadOpens(kPath) - opensBefore, 1u);
        EXPECT_EQ(desktop.TextArrivedIn(target.window), typedBefore + "ab");
        EXPECT_THAT(surroundings.runs, ElementsAre(complete));
        EXPECT_THAT(Messages(), IsEmpty());
    }
}

TEST_F(PlaybackDriverTest, TheFineTimerIsHeldFromTheFirstEventToTheLastOnly) {
    const auto target = StartApp("target", "Target", "TargetClass");
    Name(target.window, "target");
    Store(ProtectedTarget("Secret"));
    AnswerPassword({"Secret"});
    PlayFile();

    // Not while the password window waits, nor after the playback.
    EXPECT_EQ(Actions({sim::EntryKind::FineTimer, sim::EntryKind::SendInput, sim::EntryKind::ShowForm}),
              (Lines{"0 ShowForm", "0 FineTimer held", "1010 Key A down", "1010 Key A up", "1010 FineTimer released"}));
}

TEST_F(PlaybackDriverTest, TheFineTimerIsReleasedHoweverThePlaybackEnds) {
    StartApp("target", "Target", "TargetClass");
    WorkspaceBuilder damaged;
    damaged.Window("Target", "TargetClass").Key(1, 'A', 10).CutLastBytes(3);
    WorkspaceBuilder unknownWindow;
    unknownWindow.Window("Target", "TargetClass").Key(7, 'A', 10);
    for (const WorkspaceBuilder& file : {TypeIntoTarget(), damaged, unknownWindow, TypeIntoTarget(kFormatVersion2)}) {
        Store(file);
        toolkit.AnswerNextMessageBox(ui::mb::IdOk);
        PlayFile();
        Lines timer = Actions({sim::EntryKind::FineTimer});
        for (std::string& line : timer) line.erase(0, line.find(' ') + 1);
        EXPECT_EQ(timer, (Lines{"FineTimer held", "FineTimer released"}));
    }
}

TEST_F(PlaybackDriverTest, WrongPasswordThenTheRightOnePlays) {
    const auto target = StartApp("target", "Target", "TargetClass");
    Store(ProtectedTarget("Secret"));
    AnswerPassword({"secret", "Secret"});
    toolkit.AnswerNextMessageBox(ui::mb::IdOk);
    PlayFile();
    EXPECT_EQ(PasswordWindowsShown(), 1u);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "Invalid Password, try again!");
    EXPECT_EQ(desktop.TextArrivedIn(target.window), "a");
    EXPECT_THAT(surroundings.runs, ElementsAre(complete));
}

TEST_F(PlaybackDriverTest, PasswordGivenUpChangesNothing) {
    const auto target = StartApp("target", "Target", "TargetClass");
    Store(ProtectedTarget("Secret"));
    AnswerPassword({}, true);
    PlayFile();
    EXPECT_EQ(PasswordWindowsShown(), 1u);
    EXPECT_EQ(surroundings.calls, (Lines{"ClearFileSelections"}));
    EXPECT_THAT(surroundings.runs, IsEmpty());
    EXPECT_THAT(desktop.KeysArrivedIn(target.window), IsEmpty());
    EXPECT_EQ(desktop.Log().Count(sim::EntryKind::InstallHook), 0u);
    EXPECT_TRUE(state.AppIdle);
    // Nothing is left that would keep the next playback from starting.
    AnswerPassword({"Secret"});
    driver.Play({.path = kPath});
    EXPECT_EQ(desktop.TextArrivedIn(target.window), "a");
    EXPECT_THAT(surroundings.runs, ElementsAre(complete));
}

TEST_F(PlaybackDriverTest, EscHeldAtTheStartStopsButEscReleasedBeforeDoesNotCount) {
    const auto target = StartApp("target", "Target", "TargetClass");
    Store(TypeIntoTarget());
    desktop.UserTypeKey(vk::Escape);  // pressed and released while the program was idle
    PlayFile();
    EXPECT_EQ(desktop.TextArrivedIn(target.window), "ab");
    EXPECT_THAT(surroundings.runs, ElementsAre(complete));

    surroundings.calls.clear();
    desktop.HoldKey(vk::Escape, desktop.Now(), desktop.Now() + 60000);
    PlayFile();
    EXPECT_TRUE(state.EscapePlay);
    EXPECT_EQ(desktop.TextArrivedIn(target.window), "ab");  // nothing more arrived
    EXPECT_EQ(surroundings.calls, kStopped);
    EXPECT_THAT(surroundings.runs, ElementsAre(complete, failed));
    EXPECT_THAT(Messages(), IsEmpty());
    ExpectIdleAfterwards();
}

TEST_F(PlaybackDriverTest, EscDuringThePlaybackStopsIt) {
    const auto target = StartApp("target", "Target", "TargetClass");
    Store(WorkspaceBuilder().Window("Target", "TargetClass").Key(1, 'A', 10).Key(1, 'B', 3000));
    const Tick start = desktop.Now();
    desktop.HoldKey(vk::Escape, start + 2000, start + 2100);
    PlayFile();
    EXPECT_EQ(desktop.TextArrivedIn(target.window), "a");
    EXPECT_EQ(surroundings.calls, kStopped);
    EXPECT_THAT(surroundings.runs, ElementsAre(failed));
    ExpectIdleAfterwards();
}

TEST_F(PlaybackDriverTest, UnknownVersionShowsTheVersionErrorAloneAndPlaysNothing) {
    const auto target = StartApp("target", "Target", "TargetClass");
    Store(TypeIntoTarget(4));
    PlayFile();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "Error identifying the recorded file version");
    EXPECT_EQ(Messages()[0].title, "Dexlane Error");
    EXPECT_EQ(Messages()[0].flags, ui::mb::Ok | ui::mb::SystemModal | ui::mb::SetForeground);
    EXPECT_THAT(desktop.KeysArrivedIn(target.window), IsEmpty());
    EXPECT_EQ(surroundings.calls, kStopped);
    EXPECT_THAT(surroundings.runs, ElementsAre(failed));
    ExpectIdleAfterwards();
}

// Bytes that are no workspace file end as a failure, never with the success text.
TEST_F(PlaybackDriverTest, FilesThatAreNoWorkspaceFilesFailWithTheirOffsetAndAreLoggedSo) {
    std::mt19937 random(14);
    std::string noise(300, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    const std::pair<const char*, std::string> cases[] = {{"hello", "hello"}, {"300 random bytes", noise}};
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        surroundings.calls.clear();
        surroundings.runs.clear();
        ASSERT_EQ(WriteAllBytes(desktop.Files(), kPath, bytes), FileStatus::Ok);
        const std::size_t shownBefore = Messages().size();
        PlayFile();
        ASSERT_EQ(Messages().size(), shownBefore + 1);
        EXPECT_THAT(Messages().back().text,
                    ::testing::StartsWith("The workspace file '" + std::string(kPath) + "' is damaged: "));
        EXPECT_THAT(Messages().back().text, ::testing::HasSubstr(" at byte "));
        EXPECT_EQ(surroundings.calls, kStopped);
        EXPECT_THAT(surroundings.runs, ElementsAre(failed));
        ExpectIdleAfterwards();
    }
}

// A password record that cannot be read fails the playback; only a password
// the user gave up leaves the run log as it was.
TEST_F(PlaybackDriverTest, ADamagedPasswordRecordIsReportedAndLoggedAsAFailure) {
    Store(WorkspaceBuilder().Long(kPasswordRecordKind).Long(40).Long(0));
    PlayFile();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "Error reading the password from the recorded file.");
    EXPECT_EQ(PasswordWindowsShown(), 0u);
    EXPECT_EQ(surroundings.calls, (Lines{"ClearFileSelections", "RecordRun"}));
    EXPECT_THAT(surroundings.runs, ElementsAre(failed));
    EXPECT_EQ(desktop.Log().Count(sim::EntryKind::InstallHook), 0u);
}

TEST_F(PlaybackDriverTest, EachVersionHasItsInterpreterBetweenTheSameSteps) {
    // The two interpreters tell a missing window in their own words.
    const std::pair<std::int32_t, const char*> cases[] = {
        {kFormatVersion3, "Cannot find window or application titled 'Target'"},
        {kFormatVersion2, "Can not find window or application that was open during recording."},
    };
    for (const auto& [version, message] : cases) {
        SCOPED_TRACE(version);
        surroundings.calls.clear();
        Store(TypeIntoTarget(version));
        PlayFile();
        ASSERT_FALSE(Messages().empty());
        EXPECT_THAT(Messages().back().text, ::testing::StartsWith(message));
        EXPECT_EQ(surroundings.calls, kStopped);
    }
    EXPECT_THAT(surroundings.runs, ElementsAre(failed, failed));
}

// An empty file, or one that ends after its header, holds no recording: it is
// reported, logged "Failed To Open", and ends as a file that cannot be used.
TEST_F(PlaybackDriverTest, AFileThatHoldsNoRecordingIsReportedAndLoggedAsAFailure) {
    const std::pair<const char*, WorkspaceBuilder> cases[] = {
        {"empty", WorkspaceBuilder(kFormatVersion2)},
        {"header only", WorkspaceBuilder()},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        surroundings.calls.clear();
        surroundings.runs.clear();
        Store(file);
        const std::size_t shown = Messages().size();
        PlayFile();
        EXPECT_EQ(PasswordWindowsShown(), 0u);
        ASSERT_EQ(Messages().size(), shown + 1);
        EXPECT_THAT(Messages().back().text, ::testing::HasSubstr("holds no recording"));
        EXPECT_THAT(Actions({sim::EntryKind::SendInput, sim::EntryKind::KeybdEvent}), IsEmpty());
        EXPECT_EQ(surroundings.calls, kStopped);
        EXPECT_THAT(surroundings.runs, ElementsAre(failed));
        EXPECT_EQ(driver.LastOutcome(), PlayOutcome::FileUnusable);
    }
}

// A missing file is not found; a locked one is found but cannot be opened,
// which fails that file's playback.
TEST_F(PlaybackDriverTest, FileThatCannotBeReadIsReportedForWhatItIsAndNotPlayed) {
    const std::string missing = "C:\\Program Files\\Dexlane\\My Macros\\gone.dxln";
    MarkStart();
    driver.Play({.path = missing});
    Store(TypeIntoTarget());
    desktop.SimFiles().Lock(kPath);
    driver.Play({.path = kPath});

    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].text, "Cannot find " + missing);
    EXPECT_EQ(Messages()[1].text, "Cannot open the workspace file '" + std::string(kPath) +
                                      "': " + dexlane::Describe(FileStatus::AccessDenied) + ".");
    EXPECT_EQ(Messages()[1].title, "Dexlane Error");
    EXPECT_EQ(Messages()[1].flags, ui::mb::Ok | ui::mb::SystemModal | ui::mb::SetForeground);
    EXPECT_EQ(surroundings.calls, (Lines{"ClearFileSelections", "ClearFileSelections", "RecordRun"}));
    EXPECT_THAT(surroundings.runs, ElementsAre(failed));
    EXPECT_EQ(desktop.Log().Count(sim::EntryKind::InstallHook), 0u);
    ExpectIdleAfterwards();
}

TEST_F(PlaybackDriverTest, PlayCommandsWhileNotIdleAreRefused) {
    const auto target = StartApp("target", "Target", "TargetClass");
    Store(TypeIntoTarget());
    state.AppIdle = false;  // a recording runs
    driver.Play({.path = kPath});
    EXPECT_THAT(surroundings.calls, IsEmpty());
    EXPECT_THAT(desktop.KeysArrivedIn(target.window), IsEmpty());

    // A second play command (the tray menu) while a playback runs.
    state.AppIdle = true;
    desktop.AtPump(3, [this] { driver.Play({.path = kPath}); });
    driver.Play({.path = kPath});
    EXPECT_EQ(desktop.TextArrivedIn(target.window), "ab");
    EXPECT_EQ(surroundings.calls, kCompleted);
    EXPECT_THAT(surroundings.runs, ElementsAre(complete));
}

TEST_F(PlaybackDriverTest, PlayCommandWhileThePasswordIsAskedForIsRefused) {
    const auto target = StartApp("target", "Target", "TargetClass");
    Store(ProtectedTarget("pw"));
    toolkit.OnModal("PasswordWindow", [this](ui::Form& form, sim::SimToolkit& kit) {
        driver.Play({.path = kPath});  // from the tray menu, while the window is up
        kit.Type(dynamic_cast<PasswordWindow&>(form).passwordBox, "pw");
        kit.PressEnter(form);
    });
    driver.Play({.path = kPath});
    EXPECT_EQ(PasswordWindowsShown(), 1u);
    EXPECT_EQ(desktop.TextArrivedIn(target.window), "a");
    EXPECT_THAT(surroundings.runs, ElementsAre(complete));
}

TEST_F(PlaybackDriverTest, ShutdownDuringAWindowSearchStopsItAtOnce) {
    Store(WorkspaceBuilder().Window("Missing", "MissingClass").Key(1, 'A', 10));
    // The tray's "&Exit", handled while the search processes messages.
    desktop.DuringPause(10, [this] { desktop.AtPump(2, [this] { driver.StopForShutdown(); }); });
    PlayFile();
    EXPECT_TRUE(state.EscapePlay);
    EXPECT_TRUE(state.PlayFileClosed);
    EXPECT_THAT(Actions(), (Lines{"0 Pause 10"}));  // no 7-second retry, no message
    EXPECT_EQ(surroundings.calls, kStopped);
    EXPECT_THAT(surroundings.runs, ElementsAre(failed));
    ExpectIdleAfterwards();
}

TEST_F(PlaybackDriverTest, ShutdownWhileIdleChangesNothing) {
    driver.StopForShutdown();
    EXPECT_FALSE(state.EscapePlay);
    EXPECT_TRUE(state.PlayFileClosed);
}

}  // namespace
}  // namespace dexlane::playback_testing

namespace dexlane::playback_testing {
namespace {

// Speed divides the recorded pauses only: the placement pause that gives the
// window time keeps its length.
TEST_F(PlaybackDriverTest, SpeedDividesTheRecordedPausesAndKeepsTheFixedWaits) {
    struct Case {
        double speed;
        Lines paused;
    };
    const Case cases[] = {
        {1.0, {"0 Pause 100", "100 Pause 1000", "1100 Pause 30", "1130 Pause 301"}},
        {2.0, {"0 Pause 50", "50 Pause 1000", "1050 Pause 15", "1065 Pause 151"}},
        {0.5, {"0 Pause 200", "200 Pause 1000", "1200 Pause 60", "1260 Pause 602"}},
    };
    const auto target = StartApp("target", "Target", "TargetClass");
    Store(WorkspaceBuilder()
              .Window("Target", "TargetClass")
              .Key(1, 'A', 100)
              .Move({5, 5}, 30)
              .Key(1, 'B', 301));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        MarkStart();
        driver.Play({.path = kPath, .speed = c.speed});
        EXPECT_EQ(Actions({sim::EntryKind::Pause}), c.paused);
        EXPECT_EQ(driver.LastOutcome(), PlayOutcome::Complete);
    }
    EXPECT_EQ(desktop.TextArrivedIn(target.window), "ababab");
}

// Every run plays the whole file, shows which run is under way and stamps the
// run log as it ends; the password is asked for once.
TEST_F(PlaybackDriverTest, RepeatedRunsPlayTheFileEachTimeAndStampTheRunLogAsEachEnds) {
    const auto target = StartApp("target", "Target", "TargetClass");
    Store(ProtectedTarget("pw"));
    AnswerPassword({"pw"});
    MarkStart();
    driver.Play({.path = kPath, .runs = 3});
    EXPECT_EQ(desktop.TextArrivedIn(target.window), "aaa");
    EXPECT_EQ(PasswordWindowsShown(), 1u);
    EXPECT_THAT(surroundings.runs, ElementsAre(complete, complete, complete));
    EXPECT_THAT(surroundings.runsShown, ElementsAre("1 of 3", "2 of 3", "3 of 3"));
    EXPECT_THAT(surroundings.playing, ElementsAre(kPath, ""));
    EXPECT_EQ(driver.LastOutcome(), PlayOutcome::Complete);
    ExpectIdleAfterwards();
}

// ESC in the second run stops it and the third; the first run's stamp was
// Complete, the last one says the playback failed.
TEST_F(PlaybackDriverTest, EscapeInTheSecondRunStopsItAndTheRunsAfterIt) {
    const auto target = StartApp("target", "Target", "TargetClass");
    Store(WorkspaceBuilder().Window("Target", "TargetClass").Key(1, 'A', 10).Key(1, 'B', 2000));
    const Tick start = desktop.Now();
    // Run 1 takes 1000 + 10 + 2000 ms; ESC comes in the middle of run 2's long pause.
    desktop.At(start + 3010 + 1000 + 10 + 1000, [this] { desktop.UserTypeKey(vk::Escape); });
    driver.Play({.path = kPath, .runs = 3});
    EXPECT_EQ(desktop.TextArrivedIn(target.window), "aba");
    EXPECT_THAT(surroundings.runs, ElementsAre(complete, failed));
    EXPECT_EQ(driver.LastOutcome(), PlayOutcome::Stopped);
    ExpectIdleAfterwards();
}

// Close after a repeated playback closes what every run opened, and the run
// after the one that opened a window plays into it.
TEST_F(PlaybackDriverTest, CloseAfterRepeatedRunsClosesWhatEveryRunOpened) {
    Store(WorkspaceBuilder().Window("Fresh", "FreshClass").Key(1, 'A', 100));
    sim::Application fresh;
    desktop.DuringPause(100, [this, &fresh] {
        if (fresh.window == 0) fresh = StartApp("fresh", "Fresh", "FreshClass");
    });
    driver.Play({.path = kPath, .runs = 2});
    ASSERT_NE(fresh.window, 0u);
    MarkStart();
    playback.engine.openedApplications.CloseOpenedApplications(mainWindow);
    EXPECT_EQ(Actions({sim::EntryKind::PostMessage}), (Lines{"0 Post fresh Close"}));
}

// Unattended, no message box waits: the failure goes to the outcome and to the run log.
TEST_F(PlaybackDriverTest, UnattendedFailuresShowNoMessageAndGoToTheRunLog) {
    struct Case {
        const char* name;
        std::string bytes;
        PlayOutcome outcome;
        const char* logged;
    };
    const Case cases[] = {
        {"window not found", WorkspaceBuilder().Window("Missing", "MissingClass").Key(1, 'A', 10).Bytes(),
         PlayOutcome::WindowNotFound, "Cannot find window or application titled 'Missing'"},
        {"damaged",
         WorkspaceBuilder().Window("Target", "TargetClass").Key(1, 'A', 10).CutLastBytes(3).Bytes(),
         PlayOutcome::FileUnusable, "is damaged"},
        {"unknown version", TypeIntoTarget(4).Bytes(), PlayOutcome::FileUnusable,
         "Error identifying the recorded file version"},
    };
    StartApp("target", "Target", "TargetClass");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surroundings.runs.clear();
        ASSERT_EQ(WriteAllBytes(desktop.Files(), kPath, c.bytes), FileStatus::Ok);
        driver.Play({.path = kPath, .exitAfterwards = true});
        EXPECT_THAT(Messages(), IsEmpty());
        EXPECT_EQ(driver.LastOutcome(), c.outcome);
        ASSERT_EQ(surroundings.failures.size(), 1u);
        EXPECT_THAT(surroundings.failures.back(), ::testing::HasSubstr(c.logged));
        surroundings.failures.clear();
        ExpectIdleAfterwards();
    }
    driver.Play({.path = "C:\\gone.dxln", .exitAfterwards = true});
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(driver.LastOutcome(), PlayOutcome::FileUnusable);
}

// Unattended, a password window nobody answers gives up after a minute.
TEST_F(PlaybackDriverTest, UnattendedPasswordWindowGivesUpAfterAMinute) {
    const auto target = StartApp("target", "Target", "TargetClass");
    Store(ProtectedTarget("pw"));
    Tick shownAt = 0;
    toolkit.OnModal("PasswordWindow", [this, &shownAt](ui::Form&, sim::SimToolkit&) {
        shownAt = desktop.Now();
        desktop.AdvanceBy(PlayRequest::kUnattendedPasswordMs + 10);
    });
    const Tick start = desktop.Now();
    driver.Play({.path = kPath, .exitAfterwards = true});
    EXPECT_EQ(shownAt, start);
    EXPECT_THAT(desktop.KeysArrivedIn(target.window), IsEmpty());
    EXPECT_EQ(driver.LastOutcome(), PlayOutcome::PasswordNotGiven);
    EXPECT_THAT(surroundings.runs, IsEmpty());
}

}  // namespace
}  // namespace dexlane::playback_testing
