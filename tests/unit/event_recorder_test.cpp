// The event recorder on the simulated desktop: the records of the temporary
// recording file byte for byte, and the window table field by field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "recording_fixture.h"
#include "workspace/memory_streams.h"
#include "workspace/workspace_writer.h"

namespace dexlane::recording_test {
namespace {

const RecordTimeWindow& Entry(const EventRecorder& recorder, std::size_t index) {
    return recorder.RecordedWindows()[index];
}

TEST_F(RecordingTest, ClickAndKeysInANewWindowMakeOneEntryWhoseCaptionIsReadTwiceThenFrozen) {
    const WindowHandle notepad = OpenWindow("Untitled - Notepad", "Notepad", {100, 120, 500, 420});
    StartRecording();
    const Point at{200, 150};

    desktop.AdvanceBy(250);
    desktop.UserMouseButton(wm::LButtonDown, at);
    ASSERT_EQ(recorder.RecordedWindowCount(), 1);
    EXPECT_EQ(Entry(recorder, 0).CaptionReads, 1);
    EXPECT_FALSE(Entry(recorder, 0).record.WindowCaptionAdded);

    desktop.SetCaptionNow(notepad, "notes.txt - Notepad");
    desktop.AdvanceBy(40);
    desktop.UserMouseButton(wm::LButtonUp, at);
    desktop.SetCaptionNow(notepad, "*notes.txt - Notepad");
    desktop.AdvanceBy(500);
    desktop.UserTypeKey('A');

    EXPECT_RECORDS(StopWindowForm(), Records()
                                         .Mouse(1, 200, 150, 1, 0, 0, 250)
                                         .Mouse(1, 200, 150, 2, 0, 0, 40)
                                         .Key(1, 'A', 0, 500)
                                         .Key(1, 'A', 1, 0));
    ASSERT_EQ(recorder.RecordedWindowCount(), 1);
    const RecordTimeWindow& entry = Entry(recorder, 0);
    EXPECT_EQ(entry.TopLevelWindowHandle, notepad);
    EXPECT_EQ(entry.CaptionReads, 2);
    // The caption of the press stays: the playback looks for the window by it.
    const WindowRecord expected{.WindowCounter = 1,
                                .WindowCaption = "Untitled - Notepad",
                                .WindowClass = "Notepad",
                                .LeftX = 100,
                                .TopY = 120,
                                .Height = 300,
                                .Width = 400,
                                .WindowCreated = false,
                                .WindowCaptionAdded = true};
    EXPECT_EQ(entry.record, expected);
}

TEST_F(RecordingTest, OneClickSavedWithItsWindowTableMakesAWholeWorkspace) {
    OpenWindow("Untitled - Notepad", "Notepad", {10, 20, 650, 500});
    classic.mnuRecordMouseMove.Click();  // no moves
    StartRecording();
    desktop.UserClick({300, 300});
    const std::string events = StopWindowForm();

    MemoryOutputStream saved;
    ASSERT_TRUE(WriteVersionHeader(saved));
    ASSERT_TRUE(WriteWindowRecords(saved, recorder.RecordedWindows(), &RecordTimeWindow::record));
    ASSERT_TRUE(WriteLockKeyRecord(saved, hooks.CapsLockOn(), hooks.NumLockOn()));
    ASSERT_TRUE(saved.Write(std::as_bytes(std::span(events.data(), events.size()))));

    // Header, one window record (ten Longs and 18 + 7 text bytes), lock keys, press and release.
    EXPECT_EQ(saved.Bytes().size(), 8u + 65u + 12u + 2 * kMouseEventSize);
    std::string window;  // the window record as the format lays it out
    const auto putLong = [&window](std::int32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            window.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xFF));
    };
    putLong(200), putLong(1), putLong(18);
    window += "Untitled - Notepad";
    putLong(7);
    window += "Notepad";
    putLong(10), putLong(20), putLong(480), putLong(640), putLong(0), putLong(1);
    EXPECT_EQ(saved.Bytes().substr(8, window.size()), window);
}

TEST_F(RecordingTest, RecordingThatTouchesNoWindowLeavesFileAndTableEmpty) {
    OpenWindow("Untitled - Notepad");
    StartRecording();
    desktop.AdvanceBy(1000);
    EXPECT_EQ(StopWindowForm(), "");
    EXPECT_EQ(recorder.RecordedWindowCount(), 0);
}

TEST_F(RecordingTest, WindowsAreNumberedInTheOrderTheyAreFirstMet) {
    const WindowHandle left = OpenWindow("Left", "Notepad", {0, 0, 300, 300});
    const WindowHandle right = OpenWindow("Right", "WordPadClass", {400, 0, 700, 300});
    StartRecording();
    desktop.AdvanceBy(10);
    desktop.UserClick(Inside(right));
    desktop.AdvanceBy(10);
    desktop.UserClick(Inside(left));
    desktop.AdvanceBy(10);
    desktop.UserClick(Inside(right));

    const Point r = Inside(right), l = Inside(left);
    EXPECT_RECORDS(StopWindowForm(), Records()
                                         .Mouse(1, r.x, r.y, 1, 0, 0, 10)
                                         .Mouse(1, r.x, r.y, 2, 0, 0, 0)
                                         .Mouse(2, l.x, l.y, 1, 0, 0, 10)
                                         .Mouse(2, l.x, l.y, 2, 0, 0, 0)
                                         .Mouse(1, r.x, r.y, 1, 0, 0, 10)
                                         .Mouse(1, r.x, r.y, 2, 0, 0, 0));
    ASSERT_EQ(recorder.RecordedWindowCount(), 2);
    EXPECT_EQ(Entry(recorder, 0).record.WindowCaption, "Right");
    EXPECT_EQ(Entry(recorder, 0).record.WindowCounter, 1);
    EXPECT_EQ(Entry(recorder, 1).record.WindowClass, "Notepad");
    EXPECT_EQ(Entry(recorder, 1).record.WindowCounter, 2);
}

TEST_F(RecordingTest, ClickOnAChildControlIsRecordedForItsTopLevelWindow) {
    const WindowHandle dialog = OpenWindow("Find", "#32770", {100, 100, 400, 300});
    const WindowHandle edit =
        desktop.CreateChildWindow(dialog, {.caption = "", .className = "Edit", .rect = {120, 120, 300, 140}});
    StartRecording();
    desktop.AdvanceBy(5);
    desktop.UserMouseButton(wm::RButtonDown, Inside(edit));

    const Point p = Inside(edit);
    EXPECT_RECORDS(StopWindowForm(), Records().Mouse(1, p.x, p.y, 0, 0, 1, 5));
    ASSERT_EQ(recorder.RecordedWindowCount(), 1);
    EXPECT_EQ(Entry(recorder, 0).TopLevelWindowHandle, dialog);
    EXPECT_EQ(Entry(recorder, 0).record.WindowClass, "#32770");
}

// A click into a window built as root > parent > child, with the click on the
// deepest of them; what the click is recorded as, and that a key typed while
// that root is in front still gets an ordinary table entry.
struct SurfaceCase {
    const char* name;
    const char* rootClass;
    const char* rootCaption;
    const char* parentClass;  // "" for a click on the root itself
    const char* childClass;   // "" for a click on the parent
    std::int32_t windowId;
};

const SurfaceCase kSurfaceCases[] = {
    {"Desktop", "Progman", "Program Manager", "", "", -8},
    {"DesktopIcons", "Progman", "Program Manager", "SHELLDLL_DefView", "SysListView32", -8},
    {"Taskbar", "Shell_TrayWnd", "", "", "", -7},
    {"StartButton", "Shell_TrayWnd", "", "Button", "", -7},
    {"NotificationArea", "Shell_TrayWnd", "", "TrayNotifyWnd", "ToolbarWindow32", -7},
    {"TaskStripOutsideButtons", "Shell_TrayWnd", "", "ReBarWindow32", "MSTaskSwWClass", -7},
    {"TaskButtonsToolbar", "Shell_TrayWnd", "", "MSTaskSwWClass", "ToolbarWindow32", -4},
    {"TaskButtonsTabs", "Shell_TrayWnd", "", "MSTaskSwWClass", "SysTabControl32", -4},
    {"StartMenuBar", "BaseBar", "", "MenuSite", "", -7},
    {"StartMenuByCaption", "DV2ControlHost", "Start Menu", "", "", -7},
    {"TaskButtonClassesInAnOrdinaryWindow", "Notepad", "Untitled", "MSTaskSwWClass", "ToolbarWindow32", 1},
    {"CaptionComparedWithCase", "Notepad", "start menu", "", "", 1},
    {"ClassComparedWithCase", "progman", "Program Manager", "", "", 1},
};

class RecordingSurfaceTest : public RecordingTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(RecordingSurfaceTest, ClickIsRecordedWithTheWindowIdOfItsSurface) {
    const SurfaceCase& c = GetParam();
    const WindowHandle root = desktop.CreateTopLevelWindow(
        {.caption = c.rootCaption, .className = c.rootClass, .rect = {0, 0, 600, 400}});
    WindowHandle target = root;
    if (*c.parentClass)
        target = desktop.CreateChildWindow(
            root, {.caption = "", .className = c.parentClass, .rect = {10, 10, 500, 300}});
    if (*c.childClass)
        target = desktop.CreateChildWindow(
            target, {.caption = "", .className = c.childClass, .rect = {20, 20, 400, 200}});
    const Point at = Inside(target);
    ASSERT_EQ(desktop.WindowAtPoint(at), target);
    StartRecording();

    desktop.AdvanceBy(100);
    desktop.UserClick(at);
    const std::int32_t entriesAfterClick = recorder.RecordedWindowCount();
    desktop.SetForegroundByUser(root);
    desktop.AdvanceBy(300);
    desktop.UserKeyDown('K');

    // A task-button click takes no time of its own: its time goes into the next event.
    const bool taskButton = c.windowId == kWindowIdTaskButton;
    EXPECT_RECORDS(StopWindowForm(), Records()
                                         .Mouse(c.windowId, at.x, at.y, 1, 0, 0, taskButton ? 0 : 100)
                                         .Mouse(c.windowId, at.x, at.y, 2, 0, 0, 0)
                                         .Key(1, 'K', 0, taskButton ? 400 : 300));
    EXPECT_EQ(entriesAfterClick, c.windowId > 0 ? 1 : 0);
    ASSERT_EQ(recorder.RecordedWindowCount(), 1);
    EXPECT_EQ(Entry(recorder, 0).TopLevelWindowHandle, root);
    EXPECT_EQ(Entry(recorder, 0).record.WindowClass, c.rootClass);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, RecordingSurfaceTest, ::testing::ValuesIn(kSurfaceCases),
                         [](const ::testing::TestParamInfo<SurfaceCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(RecordingTest, ShellSurfacesOfTheSimulatedDesktopAreRecognised) {
    const sim::ShellSurfaces shell = desktop.CreateShellSurfaces();
    StartRecording();
    const Point onButtons = Inside(shell.taskButtons);
    const Point onDesktop{5, 5};
    ASSERT_EQ(desktop.RootAncestor(desktop.WindowAtPoint(onDesktop)), shell.desktop);
    desktop.UserMouseButton(wm::LButtonDown, onButtons);
    desktop.AdvanceBy(20);
    desktop.UserMouseButton(wm::LButtonDown, onDesktop);

    EXPECT_RECORDS(StopWindowForm(), Records()
                                         .Mouse(kWindowIdTaskButton, onButtons.x, onButtons.y, 1, 0, 0, 0)
                                         .Mouse(kWindowIdDesktop, onDesktop.x, onDesktop.y, 1, 0, 0, 20));
    EXPECT_EQ(recorder.RecordedWindowCount(), 0);
}

TEST_F(RecordingTest, DexlaneOwnWindowsGetNoClicksOrKeysButMovesOverThemAreRecorded) {
    const WindowHandle notepad = OpenWindow("Untitled - Notepad", "Notepad", {0, 0, 200, 200});
    classic.Show();
    stopWindow.Move(12000, 0, 2000, 1000);
    stopWindow.Show();
    ASSERT_NE(classic.Window(), 0u);
    ASSERT_NE(stopWindow.Window(), 0u);
    const Point onForm1 = Inside(classic.Window()), onStop = Inside(stopWindow.Window());
    ASSERT_EQ(desktop.RootAncestor(desktop.WindowAtPoint(onForm1)), classic.Window());
    ASSERT_EQ(desktop.RootAncestor(desktop.WindowAtPoint(onStop)), stopWindow.Window());
    StartRecording();

    desktop.AdvanceBy(10);
    desktop.UserMoveMouse(onForm1);
    desktop.AdvanceBy(10);
    desktop.UserClick(onForm1);  // also brings ClassicMainWindow to the front
    desktop.UserTypeKey('X');
    desktop.AdvanceBy(10);
    desktop.UserClick(onStop);
    desktop.AdvanceBy(10);
    desktop.UserMouseButton(wm::LButtonDown, Inside(notepad));

    const Point n = Inside(notepad);
    EXPECT_RECORDS(StopWindowForm(), Records()
                                         .Mouse(kWindowIdMouseMove, onForm1.x, onForm1.y, 0, 0, 0, 10)
                                         .Mouse(1, n.x, n.y, 1, 0, 0, 30));
    ASSERT_EQ(recorder.RecordedWindowCount(), 1);
    EXPECT_EQ(Entry(recorder, 0).TopLevelWindowHandle, notepad);
}

TEST_F(RecordingTest, KeyWithNoForegroundWindowIsRecordedAgainstAnEmptyEntry) {
    ASSERT_EQ(desktop.ForegroundWindow(), 0u);
    StartRecording();
    desktop.AdvanceBy(7);
    desktop.UserKeyDown(vk::Return);

    EXPECT_RECORDS(StopWindowForm(), Records().Key(1, vk::Return, 0, 7));
    ASSERT_EQ(recorder.RecordedWindowCount(), 1);
    const RecordTimeWindow& entry = Entry(recorder, 0);
    EXPECT_EQ(entry.TopLevelWindowHandle, 0u);
    EXPECT_EQ(entry.record.WindowClass, "");
    EXPECT_EQ(entry.record.WindowCaption, "");
}

TEST_F(RecordingTest, WindowClosedBeforeItsClickIsRecordedGetsTheEntrySeenAtTheInput) {
    const WindowHandle dialog = OpenWindow("Save As", "#32770", {0, 0, 300, 200});
    StartRecording();
    desktop.SetCursorPosition({40, 40});
    desktop.PumpMessages();
    // The press and the dialog it went to are read at the moment of the input;
    // the dialog is gone when the press is recorded.
    desktop.LegacyMouseEvent(mouseeventf::LeftDown, 0, 0);
    desktop.DestroyWindow(dialog);
    desktop.PumpMessages();

    EXPECT_RECORDS(StopWindowForm(),
                   Records().Mouse(kWindowIdMouseMove, 40, 40, 0, 0, 0, 0).Mouse(1, 40, 40, 1, 0, 0, 0));
    ASSERT_EQ(recorder.RecordedWindowCount(), 1);
    EXPECT_EQ(Entry(recorder, 0).record,
              (WindowRecord{1, "Save As", "#32770", 0, 0, 200, 300, false, false}));
}

TEST_F(RecordingTest, AFirstClickThatRetitlesItsWindowRecordsTheTitleItWasMadeOn) {
    // A toolbar's New, say: the window takes its new title when it handles the
    // release, before the recording gets to either input.
    const WindowHandle editor = OpenWindow("notes.txt - Editor", "Editor", {0, 0, 300, 200});
    StartRecording();
    desktop.SetCursorPosition({40, 40});
    desktop.PumpMessages();
    desktop.LegacyMouseEvent(mouseeventf::LeftDown, 0, 0);
    desktop.LegacyMouseEvent(mouseeventf::LeftUp, 0, 0);
    desktop.SetCaptionNow(editor, "Untitled - Editor");
    desktop.PumpMessages();
    desktop.UserTypeKey('A');
    StopWindowForm();

    ASSERT_EQ(recorder.RecordedWindowCount(), 1);
    EXPECT_EQ(Entry(recorder, 0).record.WindowCaption, "notes.txt - Editor");
    EXPECT_TRUE(Entry(recorder, 0).record.WindowCaptionAdded);
}

// The playback looks for a window at its first input that is not a release,
// by the caption it had then; what that input does to the caption (a toolbar's
// New, a first letter that marks the document changed) is not kept, whereas
// a release before it leaves the caption to the press.
TEST_F(RecordingTest, TheCaptionIsTheOneTheWindowHadAtItsFirstPress) {
    struct Case {
        const char* name;
        std::function<void(WindowHandle)> input;
    };
    const Case cases[] = {
        {"a click that retitles on its press",
         [this](WindowHandle w) {
             desktop.UserMouseButton(wm::LButtonDown, Inside(w));
             desktop.SetCaptionNow(w, "Untitled - Editor");
             desktop.UserMouseButton(wm::LButtonUp, Inside(w));
             desktop.UserTypeKey('A');
         }},
        {"a first letter that marks the document changed",
         [this](WindowHandle w) {
             desktop.UserKeyDown('A');
             desktop.SetCaptionNow(w, "*notes.txt - Editor");
             desktop.UserKeyUp('A');
         }},
        {"a release that comes first",
         [this](WindowHandle w) {
             desktop.SetCaptionNow(w, "Loading - Editor");
             desktop.UserKeyUp(vk::Menu);  // the Alt of a switch to the window
             desktop.SetCaptionNow(w, "notes.txt - Editor");
             desktop.UserKeyDown('A');
             desktop.SetCaptionNow(w, "*notes.txt - Editor");
             desktop.UserKeyUp('A');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowHandle editor = OpenWindow("notes.txt - Editor", "Editor", {0, 0, 300, 200});
        StartRecording();
        c.input(editor);
        StopWindowForm();
        ASSERT_EQ(recorder.RecordedWindowCount(), 1);
        EXPECT_EQ(Entry(recorder, 0).record.WindowCaption, "notes.txt - Editor");
        EXPECT_EQ(Entry(recorder, 0).UnicodeCaption, "notes.txt - Editor");
        EXPECT_TRUE(Entry(recorder, 0).record.WindowCaptionAdded);
        desktop.DestroyWindow(editor);
    }
}

// The stop steps end with the release of what is still held, so that the
// playback gives back every key and button it pressed: the buttons first,
// after the pause up to the stop, then the keys.
TEST_F(RecordingTest, KeysAndButtonsHeldAtTheStopAreReleasedThere) {
    OpenWindow("Untitled - Notepad", "Notepad", {0, 0, 400, 300});
    classic.mnuRecordMouseMove.Click();  // no moves
    StartRecording();
    const Point at{100, 100}, later{150, 120};
    desktop.AdvanceBy(10);
    desktop.UserKeyDown(vk::Control);
    desktop.AdvanceBy(20);
    desktop.UserMouseButton(wm::LButtonDown, at);
    desktop.AdvanceBy(30);
    desktop.UserTypeKey('B');  // given back already
    desktop.AdvanceBy(40);
    desktop.UserXButton(true, 2, later);
    desktop.AdvanceBy(500);
    recorder.ReleaseHeldInput(desktop.Now());
    recorder.ReleaseHeldInput(desktop.Now());  // nothing is held any more

    EXPECT_RECORDS(StopWindowForm(), Records()
                                         .Key(1, vk::Control, 0, 10)
                                         .Mouse(1, at.x, at.y, 1, 0, 0, 20)
                                         .Key(1, 'B', 0, 30)
                                         .Key(1, 'B', 1, 0)
                                         .Pointer(1, 'D', later, 2, 40)
                                         .Mouse(1, later.x, later.y, 2, 0, 0, 500)
                                         .Pointer(1, 'U', later, 2, 0)
                                         .Key(1, vk::Control, 1, 0));
}

// A drag that ends over the stop window, or a key let go once a Dexlane window
// is in front, is released where it was pressed; input that begins on
// Dexlane's windows is still not recorded.
TEST_F(RecordingTest, AReleaseOverADexlaneWindowBelongsToTheWindowOfItsPress) {
    const WindowHandle notepad = OpenWindow("Untitled - Notepad", "Notepad", {0, 0, 200, 200});
    stopWindow.Move(12000, 0, 2000, 1000);
    stopWindow.Show();
    classic.mnuRecordMouseMove.Click();  // no moves
    const Point onStop = Inside(stopWindow.Window()), n = Inside(notepad);
    StartRecording();
    desktop.AdvanceBy(10);
    desktop.UserMouseButton(wm::LButtonDown, n);
    desktop.AdvanceBy(20);
    desktop.UserMouseButton(wm::LButtonUp, onStop);
    desktop.SetForegroundByUser(notepad);
    desktop.AdvanceBy(30);
    desktop.UserKeyDown('K');
    desktop.SetForegroundByUser(stopWindow.Window());
    desktop.AdvanceBy(40);
    desktop.UserKeyUp('K');
    desktop.UserTypeKey('L');
    desktop.UserClick(onStop);
    desktop.AdvanceBy(50);
    recorder.ReleaseHeldInput(desktop.Now());

    EXPECT_RECORDS(StopWindowForm(), Records()
                                         .Mouse(1, n.x, n.y, 1, 0, 0, 10)
                                         .Mouse(1, onStop.x, onStop.y, 2, 0, 0, 20)
                                         .Key(1, 'K', 0, 30)
                                         .Key(1, 'K', 1, 40));
    EXPECT_EQ(recorder.RecordedWindowCount(), 1);
}

TEST_F(RecordingTest, TheTableKeepsEachWindowsTextsAsTheWideFunctionsGiveThem) {
    OpenWindow("caf\xE9 - Editor", "Editor\xC9");
    StartRecording();
    desktop.UserTypeKey('A');
    StopWindowForm();
    ASSERT_EQ(recorder.RecordedWindowCount(), 1);
    EXPECT_EQ(Entry(recorder, 0).record.WindowCaption, "caf\xE9 - Editor");
    EXPECT_EQ(Entry(recorder, 0).UnicodeCaption, "caf\u00E9 - Editor");
    EXPECT_EQ(Entry(recorder, 0).UnicodeClassName, "Editor\u00C9");
}

TEST_F(RecordingTest, AHundredMenusShareOneEntryAndTheSaveAsAfterThemIsRecorded) {
    const WindowHandle notepad = OpenWindow("Untitled - Notepad", "Notepad", {0, 0, 800, 600});
    StartRecording();
    const Point item{120, 60};
    for (int i = 0; i < 100; ++i) {
        desktop.UserClick({20, 10});  // the menu bar opens a menu
        const WindowHandle menu = OpenWindow("", "#32768", {100, 20, 300, 200});
        desktop.UserMouseButton(wm::LButtonDown, item);
        desktop.DestroyWindow(menu);  // the command closes the menu before the release
        desktop.UserMouseButton(wm::LButtonUp, item);
    }
    const WindowHandle saveAs = OpenWindow("Save As", "#32770", {200, 200, 600, 500});
    desktop.UserClick(Inside(saveAs));
    desktop.UserTypeText("report");
    StopWindowForm();

    EXPECT_FALSE(recorder.WindowTableOverflowed());
    ASSERT_EQ(recorder.RecordedWindowCount(), 3);
    EXPECT_EQ(Entry(recorder, 0).TopLevelWindowHandle, notepad);
    EXPECT_EQ(Entry(recorder, 1).record.WindowClass, "#32768");
    EXPECT_EQ(Entry(recorder, 1).record.WindowCaption, "");
    EXPECT_EQ(Entry(recorder, 2).record.WindowCaption, "Save As");
}

TEST_F(RecordingTest, MenusOpenSideBySideKeepAnEntryEach) {
    OpenWindow("", "#32768", {0, 0, 200, 300});
    const WindowHandle submenu = OpenWindow("", "#32768", {200, 0, 400, 300});
    StartRecording();
    desktop.UserClick({50, 50});
    desktop.UserClick(Inside(submenu));
    StopWindowForm();
    EXPECT_EQ(recorder.RecordedWindowCount(), 2);
}

TEST_F(RecordingTest, AReleaseThatReachesNoWindowBelongsToTheWindowOfItsPress) {
    OpenWindow("Untitled - Notepad", "Notepad", {0, 0, 300, 200});
    const WindowHandle menu = OpenWindow("", "#32768", {400, 400, 600, 600});
    classic.mnuRecordMouseMove.Click();  // no moves
    StartRecording();
    desktop.AdvanceBy(10);
    desktop.UserClick({100, 100});
    desktop.AdvanceBy(20);
    desktop.UserMouseButton(wm::LButtonDown, {500, 500});
    desktop.DestroyWindow(menu);  // nothing is left under the pointer
    desktop.AdvanceBy(30);
    desktop.UserMouseButton(wm::LButtonUp, {500, 500});

    EXPECT_RECORDS(StopWindowForm(), Records()
                                         .Mouse(1, 100, 100, 1, 0, 0, 10)
                                         .Mouse(1, 100, 100, 2, 0, 0, 0)
                                         .Mouse(2, 500, 500, 1, 0, 0, 20)
                                         .Mouse(2, 500, 500, 2, 0, 0, 30));
    EXPECT_EQ(recorder.RecordedWindowCount(), 2);
}

TEST_F(RecordingTest, ClassNamesAreCutTo99CharactersAndMissingCaptionsAreEmpty) {
    const struct {
        std::size_t classLength;
        std::size_t kept;
    } cases[] = {{98, 98}, {99, 99}, {100, 99}, {150, 99}};
    std::vector<WindowHandle> windows;
    for (const auto& c : cases) windows.push_back(OpenWindow("", std::string(c.classLength, 'C')));
    StartRecording();
    for (const WindowHandle window : windows) {
        desktop.SetForegroundByUser(window);
        desktop.UserKeyDown('Q');
    }
    StopWindowForm();

    ASSERT_EQ(recorder.RecordedWindowCount(), 4);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].classLength);
        EXPECT_EQ(Entry(recorder, i).record.WindowClass, std::string(cases[i].kept, 'C'));
        EXPECT_EQ(Entry(recorder, i).record.WindowCaption, "");
    }
}

TEST_F(RecordingTest, A71stWindowIsLeftOutAndFlaggedWhileMovesAndKnownWindowsGoOn) {
    std::vector<WindowHandle> windows;
    StartRecording();
    Records expected;
    const Point at{50, 50};
    for (int i = 1; i <= EventRecorder::kWindowCapacity; ++i) {
        windows.push_back(OpenWindow("Window " + std::to_string(i), "Cls", {0, 0, 300, 300}));
        desktop.AdvanceBy(2);
        desktop.UserMouseButton(wm::LButtonDown, at);
        expected.Mouse(i, at.x, at.y, 1, 0, 0, 2);
    }
    EXPECT_FALSE(recorder.WindowTableOverflowed());

    OpenWindow("Window 71", "Cls", {0, 0, 300, 300});
    desktop.AdvanceBy(2);
    desktop.UserClick(at);
    desktop.UserTypeKey('Z');
    EXPECT_TRUE(recorder.WindowTableOverflowed());
    desktop.AdvanceBy(3);
    desktop.UserMoveMouse({60, 60});
    expected.Mouse(kWindowIdMouseMove, 60, 60, 0, 0, 0, 5);
    desktop.SetForegroundByUser(windows.front());
    desktop.AdvanceBy(4);
    desktop.UserKeyDown('Z');
    expected.Key(1, 'Z', 0, 4);

    EXPECT_RECORDS(StopWindowForm(), expected);
    ASSERT_EQ(recorder.RecordedWindowCount(), EventRecorder::kWindowCapacity);
    EXPECT_EQ(Entry(recorder, 69).record.WindowCaption, "Window 70");
    EXPECT_EQ(Entry(recorder, 69).record.WindowCounter, 70);

    // The next recording starts with an empty table and no overflow.
    StartRecording();
    desktop.UserClick(Inside(windows.front()));
    StopWindowForm();
    EXPECT_FALSE(recorder.WindowTableOverflowed());
    ASSERT_EQ(recorder.RecordedWindowCount(), 1);
    EXPECT_EQ(Entry(recorder, 0).record.WindowCaption, "Window 1");
    EXPECT_EQ(Entry(recorder, 0).CaptionReads, 2);
}

class WrappingRecordingTest : public RecordingTest {
protected:
    WrappingRecordingTest() { desktop.SetTick(0xFFFFFF00u); }
};

TEST_F(WrappingRecordingTest, DeltaIsRightAcrossTheWrapOfTheTickCounter) {
    OpenWindow("Untitled - Notepad", "Notepad", {0, 0, 400, 400});
    StartRecording();
    desktop.AdvanceBy(0x80);
    desktop.UserMouseButton(wm::LButtonDown, {10, 10});
    desktop.AdvanceBy(0x100);  // the tick passes 0xFFFFFFFF here
    desktop.UserMoveMouse({20, 20});
    desktop.AdvanceBy(0x30);
    desktop.UserKeyDown('W');

    EXPECT_RECORDS(StopWindowForm(), Records()
                                         .Mouse(1, 10, 10, 1, 0, 0, 0x80)
                                         .Mouse(kWindowIdMouseMove, 20, 20, 0, 0, 0, 0x100)
                                         .Key(1, 'W', 0, 0x30));
    EXPECT_EQ(recorder.LastEventTime(), static_cast<Tick>(0xFFFFFF00u + 0x1B0u));
}

TEST_F(RecordingTest, InputOlderThanThePreviousRecordedOneGetsNoPauseAndLeavesTheClock) {
    StartRecording();
    desktop.AdvanceBy(100);
    desktop.UserMoveMouse({1, 1});
    const Tick newest = recorder.LastEventTime();

    // Delivered late, after an input that happened after it.
    MouseHookEvent late;
    late.message = wm::MouseMove;
    late.pt = {2, 2};
    late.time = newest - 30;
    hooks.MouseHookProc(late);
    EXPECT_EQ(recorder.LastEventTime(), newest);

    desktop.AdvanceBy(50);
    desktop.UserMoveMouse({3, 3});

    EXPECT_RECORDS(StopWindowForm(), Records()
                                         .Mouse(kWindowIdMouseMove, 1, 1, 0, 0, 0, 100)
                                         .Mouse(kWindowIdMouseMove, 2, 2, 0, 0, 0, 0)
                                         .Mouse(kWindowIdMouseMove, 3, 3, 0, 0, 0, 50));
}

TEST_F(RecordingTest, AFailedWriteStopsTheRecordingFileAtTheLastWholeRecord) {
    StartRecording();
    desktop.SimFiles().LimitWrites(kMouseEventSize + 10);
    desktop.AdvanceBy(1);
    desktop.UserMoveMouse({1, 1});
    EXPECT_FALSE(recorder.RecordingFileFailed());
    desktop.UserMoveMouse({2, 2});
    EXPECT_TRUE(recorder.RecordingFileFailed());
    desktop.SimFiles().LimitWrites(std::nullopt);
    desktop.UserMoveMouse({3, 3});

    const std::string bytes = StopWindowForm();
    const std::string first = Records().Mouse(kWindowIdMouseMove, 1, 1, 0, 0, 0, 1).Bytes();
    ASSERT_GE(bytes.size(), first.size());
    EXPECT_EQ(bytes.substr(0, first.size()), first);
    EXPECT_LT(bytes.size(), 2 * kMouseEventSize);
}

TEST_F(RecordingTest, InputAfterTheRecordingEndedIsNotWritten) {
    StartRecording();
    desktop.UserMoveMouse({1, 1});
    recorder.EndRecording();
    desktop.UserMoveMouse({2, 2});  // the hooks are still installed
    EXPECT_RECORDS(StopWindowForm(), Records().Mouse(kWindowIdMouseMove, 1, 1, 0, 0, 0, 0));
}

}  // namespace
}  // namespace dexlane::recording_test
