// The two main windows as designed: one model in two looks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "main_windows_fixture.h"

namespace dexlane::main_windows_test {
namespace {

using ::testing::ElementsAre;

class MainWindowTest : public MainWindowsTest {
protected:
    static std::vector<std::string> Captions(const ui::MenuItem& menu) {
        std::vector<std::string> captions;
        for (const auto& child : menu.Children()) captions.push_back(child->Caption());
        return captions;
    }
};

TEST_F(MainWindowTest, BothLooksHoldTheDesignedControls) {
    struct Look {
        MainWindow& window;
        const char* caption;
        ui::TwipsRect place;
        std::int32_t bigHeight;
        ui::Colour colour;
        const char* banner;
        const char* fileMenu;
    };
    const Look looks[] = {
        {classic, "Dexlane", {4065, 4245, 7080, 2790}, 545, {192, 192, 192}, "BANNER_CLASSIC", "&File"},
        {aqua, "Dexlane ", {3855, 4470, 7080, 2745}, 535, {128, 255, 255}, "BANNER_AQUA", "&File"},
    };
    for (const Look& look : looks) {
        MainWindow& w = look.window;
        SCOPED_TRACE(w.Name());
        EXPECT_EQ(w.Caption(), look.caption);
        EXPECT_EQ((ui::TwipsRect{w.LeftTwips(), w.TopTwips(), w.WidthTwips(), w.HeightTwips()}), look.place);
        EXPECT_TRUE(w.SizeIsClientArea());
        EXPECT_EQ(w.Border(), ui::BorderStyle::FixedSingle);
        EXPECT_TRUE(w.HasMinimizeBox());
        EXPECT_FALSE(w.HasMaximizeBox());
        EXPECT_EQ(w.banner.Bounds(), (ui::TwipsRect{0, 0, 7080, 765}));
        EXPECT_EQ(w.banner.Picture(), look.banner);
        EXPECT_EQ(w.Controls().front(), &w.banner);  // behind the toolbar strip
        EXPECT_EQ(w.fileList.Bounds(), (ui::TwipsRect{750, 210, 1575, 315}));
        struct Button {
            const ui::Button& button;
            ui::TwipsRect bounds;
            const char* tip;
            const char* picture;
        };
        const Button buttons[] = {
            {w.openButton, {2430, 120, 705, look.bigHeight}, "Open the file", "FACE_OPEN"},
            {w.closeButton,
             {3180, 120, 705, look.bigHeight},
             "Close applications opened by the last workspace",
             "FACE_CLOSE"},
            {w.toggleButton, {3990, 210, 315, 285}, "Basic Mode", "FACE_TOGGLE_ADVANCED"},
            {w.newButton, {4410, 120, 705, look.bigHeight}, "Record a new activity", "FACE_NEW"},
            {w.scheduleButton, {5160, 210, 1855, 405}, "Schedule when to run dexlane files", "FACE_SCHEDULE"},
        };
        for (const Button& b : buttons) {
            SCOPED_TRACE(b.button.Name());
            EXPECT_EQ(b.button.Bounds(), b.bounds);
            EXPECT_EQ(b.button.ToolTip(), b.tip);
            EXPECT_EQ(b.button.Picture(), b.picture);
            EXPECT_EQ(b.button.BackColour(), look.colour);
            EXPECT_TRUE(b.button.Enabled());
        }
        EXPECT_EQ(w.closeButton.DisabledPicture(), "FACE_CLOSE_DISABLED");
        EXPECT_EQ(w.fileGrid.Bounds(), (ui::TwipsRect{0, 780, 7065, 1995}));
        EXPECT_EQ(w.fileGrid.Rows(), 1);  // the header row: no file is listed yet
        EXPECT_TRUE(w.fileGrid.Visible());

        EXPECT_EQ(w.mnuFile.Caption(), look.fileMenu);
        EXPECT_THAT(Captions(w.mnuFile), ElementsAre("New", "-", "Open", "-", "Exit"));
        EXPECT_THAT(Captions(w.mnuFileOpen), ElementsAre("-"));
        EXPECT_EQ(w.mnuFileOpen.Children()[0]->Name(), "mnuMenuFilesList(0)");
        EXPECT_THAT(Captions(w.mnuView), ElementsAre("Aqua", "Classic", "Toolbar"));
        EXPECT_FALSE(w.mnuViewToolbar.Visible());
        EXPECT_THAT(Captions(w.mnuHelpMenu),
                    ElementsAre("Dexlane Help", "-", "Check for Updates", "Technical Support", "-", "About"));
        EXPECT_FALSE(w.mnuContextMenu.Visible());
        EXPECT_THAT(Captions(w.mnuContextMenu),
                    ElementsAre("Open", "Delete", "Open Folder", "Create Shortcut on Desktop"));
    }
}

TEST_F(MainWindowTest, OnlyTheClassicWindowHoldsTheTrayMenuTheTimerAndTheOptions) {
    EXPECT_FALSE(classic.mnuPopup.Visible());
    EXPECT_THAT(Captions(classic.mnuPopup),
                ElementsAre("&New", "-", "&Open", "&Close", "-", "Dexlane Help", "Check for Updates", "About",
                            "-", "&Open Dexlane", "&Exit"));
    EXPECT_THAT(Captions(classic.mnuOpen), ElementsAre("-"));
    EXPECT_FALSE(classic.afterPlaybackTimer.Enabled());
    EXPECT_FALSE(classic.mnuOptions.Visible());
    EXPECT_TRUE(classic.mnuRecordMouseMove.Checked());
    EXPECT_TRUE(classic.mnuPlayMouseMove.Checked());
    EXPECT_EQ(aqua.MenuBar().size(), 5u);
    EXPECT_EQ(classic.MenuBar().size(), 7u);
}

// The designed size is the client area: the frame comes on top of it.
// Alt and the letter after "&" open a menu of the bar; two menus of one bar
// never share their letter.
TEST_F(MainWindowTest, EveryMenuOfTheBarHasItsOwnAccessKey) {
    for (MainWindow* w : {static_cast<MainWindow*>(&classic), static_cast<MainWindow*>(&aqua)}) {
        SCOPED_TRACE(w->Name());
        std::set<char> letters;
        for (const ui::MenuItem* menu : w->MenuBar()) {
            if (!menu->Visible()) continue;
            SCOPED_TRACE(menu->Name());
            const std::string& caption = menu->Caption();
            const std::size_t amp = caption.find('&');
            ASSERT_NE(amp, std::string::npos);
            ASSERT_LT(amp + 1, caption.size());
            const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[amp + 1])));
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(letter)));
            EXPECT_TRUE(letters.insert(letter).second) << "shared access key " << letter;
        }
        EXPECT_THAT(letters, ElementsAre('f', 'h', 's', 'v'));
    }
}

TEST_F(MainWindowTest, TheWindowIsItsClientSizePlusItsFrame) {
    classic.Show();
    const auto frame = toolkit.FrameOf(classic);
    EXPECT_GT(frame.top, frame.bottom);  // caption and menu bar
    const Rect rect = desktop.WindowRect(classic.Window());
    EXPECT_EQ(rect.Width(), 7080 / 15 + frame.left + frame.right);
    EXPECT_EQ(rect.Height(), 2790 / 15 + frame.top + frame.bottom);
}

TEST_F(MainWindowTest, FileExitAsksToCloseForTheUser) {
    std::vector<ui::CloseReason> asked;
    aqua.OnCloseRequest = [&](ui::CloseReason reason) {
        asked.push_back(reason);
        return false;
    };
    aqua.Show();
    toolkit.ChooseMenu(aqua.mnuFileExit);
    EXPECT_THAT(asked, ElementsAre(ui::CloseReason::User));
    EXPECT_TRUE(aqua.IsShown());
}

TEST_F(MainWindowTest, AMenuArrayTellsItsClickedItemByIndex) {
    std::vector<std::int32_t> clicked;
    classic.mnuSysTrayFilesList.OnClick = [&](std::int32_t index) { clicked.push_back(index); };
    classic.mnuSysTrayFilesList.Load("a.dxln");
    classic.mnuSysTrayFilesList.Load("b.dxln");
    toolkit.ChooseNextPopupItem("mnuSysTrayFilesList(2)");
    classic.Show();
    toolkit.PopupMenu(classic, classic.mnuPopup, &classic.mnuLoadApplication);
    classic.mnuSysTrayFilesList.Item(1).Click();
    EXPECT_THAT(clicked, ElementsAre(2, 1));

    classic.mnuSysTrayFilesList.UnloadAboveZero();
    EXPECT_EQ(classic.mnuSysTrayFilesList.UBound(), 0);
    EXPECT_EQ(classic.mnuSysTrayFilesList.Load("c.dxln").Name(), "mnuSysTrayFilesList(1)");
}

}  // namespace
}  // namespace dexlane::main_windows_test
