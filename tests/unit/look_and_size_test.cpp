// The looks and sizes of the main windows and their settings in "SETTINGS.INI".
#include <gtest/gtest.h>

#include "main_windows_fixture.h"

namespace dexlane::main_windows_test {
namespace {

constexpr std::int32_t kGridHeight = 1995;

class ViewsTest : public MainWindowsTest {
protected:
    void Store(const std::string& key, const std::string& value) {
        ASSERT_TRUE(desktop.WriteProfileValue(kSettings, "Settings", key, value));
    }
    std::string Stored(const std::string& key) {
        return desktop.ReadProfileValue(kSettings, "Settings", key, "<missing>");
    }
    // Both windows in the size given, and exactly the window of the look shown.
    void ExpectView(bool aquaShown, bool advanced) {
        EXPECT_EQ(aqua.IsShown(), aquaShown);
        EXPECT_EQ(classic.IsShown(), !aquaShown);
        for (MainWindow* window : {static_cast<MainWindow*>(&classic), static_cast<MainWindow*>(&aqua)}) {
            SCOPED_TRACE(window->Name());
            EXPECT_EQ(window->fileGrid.Visible(), advanced);
            EXPECT_EQ(window->HeightTwips(),
                      window->LookOf().placeWhenCreated.height - (advanced ? 0 : kGridHeight));
            EXPECT_EQ(window->toggleButton.Picture(), advanced ? "FACE_TOGGLE_ADVANCED" : "FACE_TOGGLE_BASIC");
            EXPECT_EQ(window->toggleButton.ToolTip(), advanced ? "Basic Mode" : "Advanced Mode");
        }
    }
};

TEST_F(ViewsTest, WithoutSettingsItStartsClassicAndBasicAndWritesBothKeys) {
    views.LoadViewSettings();
    ExpectView(false, false);
    EXPECT_EQ(classic.HeightTwips(), 795);
    EXPECT_EQ(aqua.HeightTwips(), 750);

    views.SaveViewSettings();
    EXPECT_EQ(Stored("ViewCategory"), "Classic");
    EXPECT_EQ(Stored("ViewType"), "Basic");
}

// A window shown first and sized afterwards would be drawn twice, in two sizes.
TEST_F(ViewsTest, TheWindowOfTheLookIsShownInTheStoredSizeAlready) {
    for (const char* category : {"Classic", "Funky"})
        for (const char* type : {"Basic", "Advanced"}) {
            SCOPED_TRACE(std::string(category) + " " + type);
            Store("ViewCategory", category);
            Store("ViewType", type);
            classic.Hide();
            aqua.Hide();
            const std::size_t shownBefore = toolkit.ShownPlaces().size();
            views.LoadViewSettings();
            ASSERT_EQ(toolkit.ShownPlaces().size(), shownBefore + 1);
            const MainWindow& shown = aqua.IsShown() ? static_cast<MainWindow&>(aqua) : classic;
            EXPECT_EQ(toolkit.ShownPlaces().back().height, shown.HeightTwips());
            EXPECT_EQ(shown.fileGrid.Visible(), std::string(type) == "Advanced");
        }
}

TEST_F(ViewsTest, StoredAdvancedShowsBothGrids) {
    Store("ViewType", "Advanced");
    views.LoadViewSettings();
    ExpectView(false, true);
    EXPECT_EQ(state.ViewType, "Advan");  // kept as read: showing the grids changed nothing
    views.SaveViewSettings();
    EXPECT_EQ(Stored("ViewType"), "Advanced");
}

TEST_F(ViewsTest, StoredValuesAreToldApartByTheirFirstFiveCharacters) {
    struct Case {
        const char* category;
        const char* type;
        bool aqua;
        bool advanced;
        const char* savedCategory;
        const char* savedType;
    };
    const Case cases[] = {
        {"FunkyMonkey", "Basic", true, false, "Funky", "Basic"},
        {"  Funky  ", "Basics", true, false, "Funky", "Basic"},
        {"funky", "basic", false, true, "Classic", "Advanced"},
        {"Classic", "Odd", false, true, "Classic", "Advanced"},
        {"", "", false, false, "Classic", "Basic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + "/" + c.type);
        sim::SimDesktop fresh;
        sim::SimToolkit kit{fresh};
        AppState flags;
        ClassicMainWindow freshClassic{kit};
        AquaMainWindow funky{kit};
        SettingsFile ini{fresh};
        LookAndSize manager{flags, ini, {freshClassic, funky}};
        ASSERT_TRUE(fresh.WriteProfileValue(kSettings, "Settings", "ViewCategory", c.category));
        ASSERT_TRUE(fresh.WriteProfileValue(kSettings, "Settings", "ViewType", c.type));

        manager.LoadViewSettings();
        EXPECT_EQ(funky.IsShown(), c.aqua);
        EXPECT_EQ(freshClassic.IsShown(), !c.aqua);
        EXPECT_EQ(freshClassic.fileGrid.Visible(), c.advanced);
        EXPECT_EQ(funky.fileGrid.Visible(), c.advanced);

        manager.SaveViewSettings();
        EXPECT_EQ(fresh.ReadProfileValue(kSettings, "Settings", "ViewCategory", ""), c.savedCategory);
        EXPECT_EQ(fresh.ReadProfileValue(kSettings, "Settings", "ViewType", ""), c.savedType);
    }
}

// The value comes through a buffer of 25 characters, blanks around it removed.
TEST_F(ViewsTest, ValuesAreReadThroughATwentyFiveCharacterBuffer) {
    Store("Long", std::string(30, 'x'));
    Store("Spaced", "abc" + std::string(30, ' ') + "def");
    EXPECT_EQ(settings.ReadSetting("Long", "d"), std::string(24, 'x'));
    EXPECT_EQ(settings.ReadSetting("Spaced", "d"), "abc");
    EXPECT_EQ(settings.ReadSetting("Missing", "d"), "d");
}

TEST_F(ViewsTest, ToggleTwiceReturnsBothWindowsToTheirHeights) {
    views.BindCommands();
    views.LoadViewSettings();
    toolkit.Click(classic.toggleButton);
    ExpectView(false, true);
    EXPECT_EQ(state.ViewType, "Advanced");
    EXPECT_EQ(classic.FocusedControl(), &classic.fileList);

    toolkit.Click(classic.toggleButton);
    ExpectView(false, false);
    EXPECT_EQ(state.ViewType, "Basic");
}

TEST_F(ViewsTest, SwitchingToAquaInBasicShowsItAtTheClassicWindowsPlaceAlsoBasic) {
    views.BindCommands();
    views.LoadViewSettings();
    classic.Move(1500, 900, classic.WidthTwips(), classic.HeightTwips());
    aqua.fileList.AddItem("a.dxln");
    aqua.fileList.SetListIndex(0);

    toolkit.ChooseMenu(classic.mnuViewAqua);

    ExpectView(true, false);
    EXPECT_EQ(state.ViewCategory, "Funky");
    EXPECT_EQ(aqua.LeftTwips(), 1500);
    EXPECT_EQ(aqua.TopTwips(), 900);
    EXPECT_EQ(aqua.fileList.ListIndex(), -1);

    aqua.Move(3000, 2000, aqua.WidthTwips(), aqua.HeightTwips());
    toolkit.ChooseMenu(aqua.mnuViewClassic);
    ExpectView(false, false);
    EXPECT_EQ(state.ViewCategory, "Classic");
    EXPECT_EQ(classic.LeftTwips(), 3000);
    EXPECT_EQ(classic.TopTwips(), 2000);
    // Each window's menu keeps checking its own look, and offers only the other one.
    EXPECT_TRUE(classic.mnuViewClassic.Checked());
    EXPECT_FALSE(classic.mnuViewAqua.Checked());
    EXPECT_TRUE(aqua.mnuViewAqua.Checked());
    EXPECT_FALSE(aqua.mnuViewClassic.Checked());
    EXPECT_FALSE(classic.mnuViewClassic.OnClick);
    EXPECT_FALSE(aqua.mnuViewAqua.OnClick);
}

}  // namespace
}  // namespace dexlane::main_windows_test
