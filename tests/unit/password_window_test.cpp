#include "playback/password_window.h"

#include <gtest/gtest.h>

#include "password_test_fixture.h"
#include "workspace/password_scramble.h"
#include "workspace_test_bytes.h"

namespace dexlane {
namespace {

namespace tb = testbytes;

std::string Protected(const std::string& password, bool withHeader = true) {
    return (withHeader ? tb::Header() : "") + tb::Password(*ScramblePassword(password, kScrambleMode)) +
           tb::Window(1, "A", "B") + tb::LockKeys(false, false);
}

PasswordWindow& AsForm5(ui::Form& form) {
    return dynamic_cast<PasswordWindow&>(form);
}

class Form5Test : public PasswordStepTest {};

TEST_F(Form5Test, LooksAsTheUserExpects) {
    PasswordWindow form(toolkit, desktop, "x");
    EXPECT_EQ(form.Caption(), "Dexlane");
    EXPECT_EQ(form.WidthTwips(), 3975);
    EXPECT_EQ(form.HeightTwips(), 1935);
    EXPECT_EQ(form.Border(), ui::BorderStyle::FixedSingle);
    EXPECT_TRUE(form.HasCloseBox());
    EXPECT_FALSE(form.HasMinimizeBox());
    EXPECT_FALSE(form.HasMaximizeBox());
    EXPECT_TRUE(form.StartsCentred());
    EXPECT_EQ(form.promptLabel.Text(),
              "This workspace-file is password protected, please enter the password to run this file.");
    EXPECT_EQ(form.passwordLabel.Text(), "&Password:");
    EXPECT_LT(form.passwordLabel.Bounds().left, form.passwordBox.Bounds().left);
    EXPECT_EQ(form.passwordBox.PasswordChar(), '*');
    EXPECT_TRUE(form.passwordBox.Text().empty());
    EXPECT_EQ(form.okButton.Text(), "OK");
    EXPECT_TRUE(form.okButton.IsDefault());
    EXPECT_EQ(form.cancelButton.Text(), "Cancel");
    EXPECT_EQ(form.FocusedControl(), &form.passwordBox);
}

TEST_F(Form5Test, RightPasswordLetsThePlaybackOn) {
    Choose("a.dxln", Protected("Secret1"));
    toolkit.OnModal("PasswordWindow", [](ui::Form& form, sim::SimToolkit& kit) {
        kit.Type(AsForm5(form).passwordBox, "Secret1");
        kit.PressEnter(form);
    });
    EXPECT_TRUE(RunPasswordStep());
    EXPECT_EQ(password.StoredPassword(), "Secret1");
    EXPECT_TRUE(toolkit.MessageBoxes().empty());
}

// Saves before the save dialog kept such characters out stored a password
// the code page lacks as "?"s: the password typed then still opens the file,
// and the box here takes whatever is typed.
TEST_F(Form5Test, FilesSavedBeforeOpenWithThePasswordsTheyWereSavedWith) {
    struct Case {
        std::string stored;  // in the ANSI code page, as the save wrote it
        std::string typed;
    };
    for (const Case& c : {Case{"Secret1", "Secret1"}, Case{"??????", "пароль"}, Case{"a?b", "a中b"}}) {
        SCOPED_TRACE(c.typed);
        Choose("old.dxln", Protected(c.stored));
        toolkit.OnModal("PasswordWindow", [&](ui::Form& form, sim::SimToolkit& kit) {
            kit.Type(AsForm5(form).passwordBox, c.typed);
            EXPECT_EQ(AsForm5(form).passwordBox.Text(), c.typed);
            kit.PressEnter(form);
        });
        EXPECT_TRUE(RunPasswordStep());
    }
    EXPECT_TRUE(toolkit.MessageBoxes().empty());
    EXPECT_TRUE(toolkit.BalloonTips().empty());
}

TEST_F(Form5Test, WrongTriesAreRefusedUntilTheRightOne) {
    Choose("a.dxln", Protected("Secret1"));
    std::vector<std::pair<std::int32_t, std::int32_t>> selections;
    toolkit.OnModal("PasswordWindow", [&selections](ui::Form& form, sim::SimToolkit& kit) {
        PasswordWindow& f5 = AsForm5(form);
        for (const char* attempt : {"secret1", "Secret1 "}) {  // case and a trailing blank matter
            kit.Type(f5.passwordBox, attempt);
            kit.Click(f5.okButton);
            ASSERT_TRUE(form.IsShown());
            EXPECT_EQ(form.FocusedControl(), &f5.passwordBox);
            selections.emplace_back(f5.passwordBox.SelectionStart(), f5.passwordBox.SelectionLength());
        }
        kit.Type(f5.passwordBox, "Secret1");  // replaces the selected wrong text
        kit.PressEnter(form);
    });
    EXPECT_TRUE(RunPasswordStep());
    ASSERT_EQ(toolkit.MessageBoxes().size(), 2u);
    for (const auto& box : toolkit.MessageBoxes()) {
        EXPECT_EQ(box.text, "Invalid Password, try again!");
        EXPECT_EQ(box.title, "Login");
        EXPECT_EQ(box.flags & 0xF, ui::mb::Ok);
    }
    const std::vector<std::pair<std::int32_t, std::int32_t>> whole{{0, 7}, {0, 8}};
    EXPECT_EQ(selections, whole);
}

TEST_F(Form5Test, CancelAndTheCloseBoxKeepThePlaybackBack) {
    Choose("a.dxln", Protected("pw"));
    const std::vector<sim::SimToolkit::ModalScript> giveUps{
        [](ui::Form& form, sim::SimToolkit& kit) { kit.Click(AsForm5(form).cancelButton); },
        [](ui::Form& form, sim::SimToolkit& kit) { kit.ClickCloseBox(form); },
        [](ui::Form& form, sim::SimToolkit& kit) { kit.PressEscape(form); },
        [](ui::Form& form, sim::SimToolkit& kit) {
            kit.Type(AsForm5(form).passwordBox, "pw");  // right text typed, then closed without OK
            kit.ClickCloseBox(form);
        },
        [](ui::Form& form, sim::SimToolkit& kit) {
            kit.Type(AsForm5(form).passwordBox, "nope");
            kit.Click(AsForm5(form).okButton);
            kit.Click(AsForm5(form).cancelButton);
        },
    };
    for (std::size_t i = 0; i < giveUps.size(); ++i) {
        toolkit.OnModal("PasswordWindow", giveUps[i]);
        EXPECT_FALSE(RunPasswordStep()) << i;
    }
}

TEST_F(Form5Test, VersionTwoFileStartingWithThePasswordAsksToo) {
    Choose("old.dxln", Protected("x", false));
    int shown = 0;
    toolkit.OnModal("PasswordWindow", [&shown](ui::Form& form, sim::SimToolkit& kit) {
        ++shown;
        EXPECT_TRUE(AsForm5(form).passwordBox.Text().empty());
        kit.Type(AsForm5(form).passwordBox, "x");
        kit.PressEnter(form);
    });
    EXPECT_TRUE(RunPasswordStep());
    EXPECT_EQ(shown, 1);
}

TEST_F(Form5Test, UnprotectedFilesPlayWithoutAsking) {
    // No modal script: showing PasswordWindow would throw.
    const std::string files[] = {tb::Header() + tb::LockKeys(false, false), tb::Window(1, "A", "B"), "",
                                 tb::Header()};
    for (const auto& bytes : files) {
        Choose("plain.dxln", bytes);
        EXPECT_TRUE(RunPasswordStep());
    }
    EXPECT_TRUE(toolkit.MessageBoxes().empty());
}

TEST_F(Form5Test, DamagedPasswordRecordIsRefusedWithoutAsking) {
    const std::string files[] = {
        tb::Header() + tb::Longs({100, 0x7FFFFFFF}) + "abc",  // length far past the end
        tb::Header() + tb::Longs({100, 4}) + "abc",           // one byte short
        tb::Header() + tb::Longs({100, -3}),
        tb::Header() + tb::Long(100),  // no length at all
    };
    for (const auto& bytes : files) {
        Choose("bad.dxln", bytes);
        EXPECT_FALSE(RunPasswordStep());
    }
    ASSERT_EQ(toolkit.MessageBoxes().size(), std::size(files));
    EXPECT_EQ(toolkit.MessageBoxes()[0].text, "Error reading the password from the recorded file.");
    EXPECT_EQ(toolkit.MessageBoxes()[0].title, "Dexlane Error");
    EXPECT_EQ(toolkit.MessageBoxes()[0].flags, ui::mb::Ok | ui::mb::SystemModal | ui::mb::SetForeground);
}

TEST_F(Form5Test, FileThatCannotBeOpenedIsNotPlayed) {
    const std::string path = Choose("locked.dxln", Protected("pw"));
    desktop.SimFiles().Lock(path);
    EXPECT_FALSE(RunPasswordStep());
    ASSERT_EQ(toolkit.MessageBoxes().size(), 1u);
    EXPECT_EQ(toolkit.MessageBoxes()[0].text, "Error reading the password from the recorded file.");
}

}  // namespace
}  // namespace dexlane
