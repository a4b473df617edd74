// Input that the system drops because its target runs with higher rights than
// Dexlane: the playback stops with a message naming the window, instead of
// playing on blind and ending "Complete".
#include "playback_fixture.h"

namespace dexlane::playback_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PlaybackBlockedInputTest : public PlaybackTest {
protected:
    PlaybackBlockedInputTest() {
        target = StartApp("target", "Target", "TargetClass");
        admin = StartApp("admin", "Administrator: Console", "ConsoleWindowClass");
        desktop.RunWithHigherRights(admin.process);
    }

    sim::Application target;
    sim::Application admin;
};

TEST_F(PlaybackBlockedInputTest, InputIntoAWindowWithHigherRightsStopsThePlaybackWithAMessage) {
    struct Case {
        const char* name;
        std::function<void(WorkspaceBuilder&)> intoAdmin;
    };
    const Case cases[] = {
        {"key", [](WorkspaceBuilder& f) { f.Key(2, 'B', 10); }},
        {"click",
         [](WorkspaceBuilder& f) {
             f.LeftDown(2, {200, 200}, 10).LeftUp(2, {200, 200}, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkspaceBuilder file;
        file.Window("Target", "TargetClass").Window("Administrator: Console", "ConsoleWindowClass");
        file.KeyDown(1, vk::Shift, 10).Key(1, 'A', 0);
        c.intoAdmin(file);
        file.Key(1, 'C', 10);
        Store(file);
        surroundings.runs.clear();
        const std::size_t messagesBefore = Messages().size();
        const std::string typedBefore = desktop.TextArrivedIn(target.window);

        MarkStart();
        driver.Play({.path = kPath});

        EXPECT_EQ(desktop.TextArrivedIn(target.window), typedBefore + "A")
            << "nothing is played after the blocked input";
        EXPECT_EQ(desktop.TextArrivedIn(admin.window), "");
        ASSERT_EQ(Messages().size(), messagesBefore + 1);
        EXPECT_THAT(Messages().back().text, HasSubstr("window 'Administrator: Console'"));
        EXPECT_THAT(Messages().back().text, HasSubstr("runs with higher rights than Dexlane"));
        EXPECT_THAT(surroundings.runs, ElementsAre(std::string(kPath) + " Failed To Open"));
        EXPECT_TRUE(state.EscapePlay);
        EXPECT_GE(desktop.KeyState(vk::Shift), 0) << "the held Shift is released, where it was pressed";
        EXPECT_GE(desktop.KeyState(vk::LButton), 0);
    }
}

TEST_F(PlaybackBlockedInputTest, AWindowWithoutCaptionIsNamedByItsClass) {
    // A recorded window without caption is not searched for: its input goes to the window in front.
    desktop.SetCaptionNow(admin.window, "");
    desktop.SetForegroundByUser(admin.window);
    WorkspaceBuilder file;
    file.Window("", "ConsoleWindowClass").Key(1, 'A', 10);
    Store(file);
    driver.Play({.path = kPath});
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_THAT(Messages()[0].text, HasSubstr("window of class 'ConsoleWindowClass'"));
}

// A locked computer and the secure desktop of a User Account Control prompt
// drop the input as a window with higher rights does; the message says which
// happened, not that the window needs an administrator.
TEST_F(PlaybackBlockedInputTest, ALockedComputerOrASecureDesktopIsToldApart) {
    struct Case {
        Desktop::InputDesktop inputDesktop;
        const char* says;
    };
    const Case cases[] = {
        {Desktop::InputDesktop::Locked, "the computer is locked"},
        {Desktop::InputDesktop::Secure, "User Account Control prompt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        WorkspaceBuilder file;
        file.Window("Target", "TargetClass").Key(1, 'A', 10).Key(1, 'B', 10);
        Store(file);
        surroundings.runs.clear();
        const std::size_t messagesBefore = Messages().size();
        desktop.SetInputDesktop(c.inputDesktop);
        driver.Play({.path = kPath});
        desktop.SetInputDesktop(Desktop::InputDesktop::Own);

        ASSERT_EQ(Messages().size(), messagesBefore + 1);
        EXPECT_THAT(Messages().back().text, HasSubstr(c.says));
        EXPECT_THAT(Messages().back().text, HasSubstr("The playback of '" + std::string(kPath) + "' has been stopped."));
        EXPECT_THAT(Messages().back().text, ::testing::Not(HasSubstr("higher rights")));
        EXPECT_THAT(Messages().back().text, ::testing::Not(HasSubstr("administrator")));
        EXPECT_THAT(surroundings.runs, ElementsAre(std::string(kPath) + " Failed To Open"));
    }
}

}  // namespace
}  // namespace dexlane::playback_testing
