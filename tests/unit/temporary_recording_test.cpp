// The temporary files of a recording shared by copies of the program on one
// simulated file system: copies of one program folder and of another, and
// what a killed copy leaves (a TemporaryRecording destroyed without Release).
#include "recording/temporary_recording.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"

namespace dexlane {
namespace {

using Outcome = TemporaryRecording::Outcome;
constexpr const char* kTemp = "C:\\WINDOWS\\TEMP";

class TemporaryRecordingTest : public ::testing::Test {
protected:
    static std::string EventsFile(const std::string& name = "TempZAD.tuvo") { return std::string(kTemp) + "\\" + name; }
    std::string Journal() { return JoinPath(desktop.ProgramFolder(), "TempZAD.windows"); }
    static bool Append(OutputStream* out, std::string_view bytes) {
        return out != nullptr && out->Write(std::as_bytes(std::span(bytes)));
    }
    std::string Bytes(const std::string& path) { return ReadAllBytes(desktop.Files(), path).value_or("<none>"); }
    static RecordTimeWindow Window(std::int32_t counter, const std::string& caption) {
        RecordTimeWindow window;
        window.record = {.WindowCounter = counter, .WindowCaption = caption, .WindowClass = "Notepad"};
        return window;
    }

    sim::SimDesktop desktop;
    FileStatus status = FileStatus::Ok;
};

TEST_F(TemporaryRecordingTest, AHeldRecordingRefusesACopyOfItsFolderAndSendsACopyOfAnotherToTheNextName) {
    TemporaryRecording first(desktop);
    ASSERT_EQ(first.Take(kTemp, &status), Outcome::Taken);
    EXPECT_EQ(first.EventsPath(), EventsFile());
    ASSERT_TRUE(Append(first.Events(), "first"));
    ASSERT_TRUE(first.Flush());

    TemporaryRecording sameFolder(desktop);
    EXPECT_EQ(sameFolder.Take(kTemp, &status), Outcome::HeldByAnotherCopy);
    EXPECT_NE(desktop.Files().DeleteFileAt(EventsFile()), FileStatus::Ok);
    EXPECT_EQ(desktop.Files().OpenWrite(EventsFile(), WriteMode::Truncate), nullptr);

    const std::string firstJournal = Journal();
    desktop.SetProgramFolder("C:\\Portable\\Dexlane");
    TemporaryRecording otherFolder(desktop);
    ASSERT_EQ(otherFolder.Take(kTemp, &status), Outcome::Taken);
    EXPECT_EQ(otherFolder.EventsPath(), EventsFile("TempZAD 2.tuvo"));
    ASSERT_TRUE(Append(otherFolder.Events(), "other"));
    ASSERT_TRUE(otherFolder.Flush());
    EXPECT_EQ(Bytes(EventsFile()), "first");
    EXPECT_EQ(Bytes(EventsFile("TempZAD 2.tuvo")), "other");

    // Dealt with: the journal goes, the events stay until the next recording.
    first.Release();
    EXPECT_FALSE(desktop.Files().FileExists(firstJournal));
    EXPECT_EQ(Bytes(EventsFile()), "first");
    EXPECT_TRUE(desktop.Files().FileExists(Journal())) << "the other folder's copy still records";
}

TEST_F(TemporaryRecordingTest, AKilledCopyLeavesItsWindowsAndLockKeysForTheNextStartButAHeldOneIsNotTaken) {
    {
        TemporaryRecording killed(desktop);
        ASSERT_EQ(killed.Take(kTemp, &status), Outcome::Taken);
        killed.JournalLockKeys(true, false);
        const std::vector<RecordTimeWindow> met{Window(1, "Untitled - Notepad"), Window(2, "Calculator")};
        killed.JournalWindows(met);
        // The first window's caption changed after it was journaled.
        killed.JournalWindows(std::vector{Window(1, "notes.txt - Notepad"), met[1]});
        ASSERT_TRUE(Append(killed.Events(), "events"));
        ASSERT_TRUE(killed.Flush());

        TemporaryRecording starting(desktop);
        EXPECT_FALSE(starting.FindOrphan().has_value()) << "its copy still holds it";
    }
    TemporaryRecording next(desktop);
    const std::optional<OrphanedRecording> orphan = next.FindOrphan();
    ASSERT_TRUE(orphan.has_value());
    EXPECT_EQ(orphan->eventsPath, EventsFile());
    ASSERT_EQ(orphan->windows.size(), 2u);
    EXPECT_EQ(orphan->windows[0].WindowCaption, "notes.txt - Notepad");
    EXPECT_EQ(orphan->windows[1].WindowCaption, "Calculator");
    EXPECT_TRUE(orphan->lockKeys.CapsLockOn);
    EXPECT_FALSE(orphan->lockKeys.NumLockOn);

    next.DeleteOrphan(*orphan);
    EXPECT_FALSE(desktop.Files().FileExists(EventsFile()));
    EXPECT_FALSE(desktop.Files().FileExists(Journal()));
}

TEST_F(TemporaryRecordingTest, AKilledRecordingWithoutInputLeavesNothingToOffer) {
    { TemporaryRecording killed(desktop); ASSERT_EQ(killed.Take(kTemp, &status), Outcome::Taken); }
    TemporaryRecording next(desktop);
    EXPECT_FALSE(next.FindOrphan().has_value());
    EXPECT_FALSE(desktop.Files().FileExists(Journal()));
}

}  // namespace
}  // namespace dexlane
