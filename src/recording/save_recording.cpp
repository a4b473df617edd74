#include "recording/save_recording.h"

#include <limits>

#include "base/message_boxes.h"
#include "recording/safe_file_name.h"
#include "workspace/password_scramble.h"
#include "workspace/unfinished_save.h"
#include "workspace/workspace_reader.h"
#include "workspace/workspace_writer.h"

namespace dexlane {
namespace {

constexpr const char* kListsFailedMessage = "An error occured while saving the file, please try again";
constexpr const char* kSaveFailedMessage =
    "An error occured while saving the file. Maybe some characters in the Filename are invalid. Please try "
    "again.";
constexpr const char* kWindowsLeftOutMessage =
    "The recording met more than 70 windows. Input to the windows beyond the 70th was not recorded.";
constexpr const char* kHooksReinstalledMessage =
    "Windows stopped passing the input to Dexlane for a while during the recording. Dexlane noticed it "
    "and listened again, but what you did in the meantime is missing from the recording.";
constexpr std::string_view kExtension = ".dxln";
constexpr const char* kPasswordRefusedMessage =
    "The password cannot be saved: a workspace file keeps only the characters of an English keyboard in a "
    "password (letters without accents, digits, blanks and signs such as ! ? @ #). Please enter another "
    "password.";

std::string RefusalOfName(const std::string& name, FileNameFault fault) {
    const std::string refused = "The name '" + name + "' cannot be used: ";
    switch (fault) {
        case FileNameFault::DotsOnly:
            return refused + "a file name needs more than dots. Please enter another name.";
        case FileNameFault::DeviceName:
            return refused +
                   "Windows keeps it for a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9). "
                   "Please enter another name.";
        default:
            return refused + "a file name cannot contain any of the characters " +
                   std::string(kRefusedFileNameCharacters) + ", nor a tab. Please enter another name.";
    }
}

// Copies the events of the temporary recording file one record at a time, as
// they were read. Events of another type are dropped; a record cut off at the
// end of the file (the recorder could not finish writing it) is left out, and
// so is an event of a window beyond the first recordedWindows.
bool CopyEvents(InputStream& events, OutputStream& out,
                std::int32_t recordedWindows = std::numeric_limits<std::int32_t>::max()) {
    WorkspaceReader reader(events);
    while (const std::optional<std::int32_t> kind = reader.ReadRecordKind()) {
        const std::optional<InputEvent> event = reader.ReadEvent();
        if (!event) break;
        const auto copy = [&](const auto& recorded) {
            return recorded.WindowId > recordedWindows || WriteEvent(out, recorded, *kind);
        };
        const bool copied = std::visit(Overload{[&](const MouseEventRecord& e) { return copy(e); },
                                                [&](const KeyboardEventRecord& e) { return copy(e); },
                                                [&](const PointerEventRecord& e) { return copy(e); },
                                                [](const UnknownEventRecord&) { return true; }},
                                       *event);
        if (!copied) return false;
    }
    return true;
}

}  // namespace

RecordingSaver::RecordingSaver(Desktop& desktop, ui::Toolkit& toolkit, AppState& app, RecordingState& state,
                               const EventRecorder& recorder, const InputHooks& hooks,
                               RecordingServices& services, SaveDialog& dialog,
                               OverwritePrompt& overwritePrompt)
    : desktop_(desktop),
      toolkit_(toolkit),
      app_(app),
      state_(state),
      recorder_(recorder),
      hooks_(hooks),
      services_(services),
      dialog_(dialog),
      overwritePrompt_(overwritePrompt) {}

void RecordingSaver::SaveRecording() {
    saving_ = true;
    abandoned_ = false;
    refused_.reset();
    for (Attempt attempt = Attempt::Again; attempt != Attempt::Saved && !abandoned_;) {
        attempt = TrySave();
        if (attempt == Attempt::Failed && !abandoned_) ShowErrorBox(toolkit_, kSaveFailedMessage);
    }
    saving_ = false;
}

void RecordingSaver::Abandon() {
    abandoned_ = true;
    if (overwritePrompt_.IsShown()) overwritePrompt_.RequestClose(ui::CloseReason::Program);
}

std::optional<std::string> RecordingSaver::KeepAsRecovered() {
    std::optional<std::string> kept =
        WriteRecovered(state_.RecordingFilePath, [this](OutputStream& out, InputStream& events) {
            return WriteRecords(out, events, std::nullopt);
        });
    if (kept) state_.RecordingSaved = true;
    return kept;
}

std::optional<std::string> RecordingSaver::KeepOrphan(const OrphanedRecording& orphan) {
    return WriteRecovered(orphan.eventsPath, [&orphan](OutputStream& out, InputStream& events) {
        return WriteVersionHeader(out) && WriteWindowRecords(out, orphan.windows) &&
               WriteLockKeyRecord(out, orphan.lockKeys) &&
               CopyEvents(events, out, static_cast<std::int32_t>(orphan.windows.size()));
    });
}

std::optional<std::string> RecordingSaver::WriteRecovered(const std::string& eventsPath,
                                                          const RecordsWriter& writeRecords) {
    const std::string stem = "Recovered recording " + desktop_.LocalTimeForFileName();
    std::string name = stem + ".dxln";
    for (int copy = 2; desktop_.Files().FileExists(JoinPath(app_.MacroFolder, name)); ++copy)
        name = stem + " (" + std::to_string(copy) + ").dxln";
    if (!WriteWorkspace(JoinPath(app_.MacroFolder, name), eventsPath, false, writeRecords)) return std::nullopt;
    return name;
}

RecordingSaver::Attempt RecordingSaver::TrySave() {
    dialog_.ResetValues();
    if (refused_) {
        dialog_.ShowAgain(*refused_);
    } else {
        dialog_.ShowDialog();
    }
    // The dialog comes back as the user left it after anything that follows fails.
    refused_ = SaveDialog::Field::Name;
    const std::string name = dialog_.FileName();
    if (name.empty()) {
        refused_.reset();
        return Attempt::Saved;  // the user chose not to save
    }

    std::optional<std::string> scrambledPassword;
    if (!dialog_.Password().empty()) {
        // Stored one byte a character, in the ANSI code page, as the format holds it.
        if (IsStorablePassword(dialog_.Password()))
            scrambledPassword = ScramblePassword(desktop_.Utf8ToAnsi(dialog_.Password()), kScrambleMode);
        if (!scrambledPassword) {
            ShowErrorBox(toolkit_, kPasswordRefusedMessage);
            refused_ = SaveDialog::Field::Password;
            return Attempt::Again;
        }
    }
    // A name that would lead out of "My Macros" or to a device is refused
    // before anything is looked at or written.
    if (const FileNameFault fault = FaultOfFileName(name); fault != FileNameFault::None) {
        ShowErrorBox(toolkit_, RefusalOfName(name, fault));
        return Attempt::Again;
    }
    const std::string path = WorkspacePathOf(name);
    // A longer path would be saved and listed, but could then be neither
    // played nor deleted: Windows opens such paths only with a prefix that
    // the shell, shortcuts and the command line do not take.
    if (Utf16Length(path) > kLongestPath) {
        ShowErrorBox(toolkit_, "The name is too long: the file would be '" + path + "', a path of " +
                                   std::to_string(Utf16Length(path)) + " characters, and Windows takes " +
                                   std::to_string(kLongestPath) +
                                   " at most. Please enter a name of at most " +
                                   std::to_string(LongestName(name)) + " characters.");
        return Attempt::Again;
    }

    const bool replacing = desktop_.Files().FileExists(path);
    if (replacing) {
        overwritePrompt_.Ask(FileNameOf(path));
        if (!overwritePrompt_.DoOverWrite()) return Attempt::Again;
    }
    const bool written = WriteWorkspace(path, state_.RecordingFilePath, replacing,
                                        [&](OutputStream& out, InputStream& events) {
                                            return WriteRecords(out, events, scrambledPassword);
                                        });
    if (!written) return Attempt::Failed;
    state_.RecordingSaved = true;
    refused_.reset();

    if (!services_.RefreshFileLists()) {
        ShowErrorBox(toolkit_, kListsFailedMessage);
    } else if (dialog_.ShortcutRequested()) {
        services_.CreateShortcutForListedFile(FileNameOf(path));
    }
    // What the saved file lacks, now that it is there.
    const auto warn = [this](const char* text) {
        toolkit_.ShowMessageBox(text, "Dexlane", ui::mb::Ok | ui::mb::IconWarning | ui::mb::SetForeground);
    };
    if (recorder_.WindowTableOverflowed()) warn(kWindowsLeftOutMessage);
    if (recorder_.HooksReinstalled()) warn(kHooksReinstalledMessage);
    return Attempt::Saved;
}

std::size_t RecordingSaver::LongestName(const std::string& name) const {
    const std::size_t folder = Utf16Length(app_.MacroFolder + "\\");
    const std::size_t extension = name.ends_with(kExtension) ? 0 : kExtension.size();
    return kLongestPath > folder + extension ? kLongestPath - folder - extension : 0;
}

std::string RecordingSaver::WorkspacePathOf(const std::string& name) const {
    std::string path = app_.MacroFolder + "\\" + name;
    // Case-sensitive: "a.DXLN" becomes "a.DXLN.dxln".
    if (!path.ends_with(kExtension)) path += kExtension;
    return path;
}

bool RecordingSaver::WriteWorkspace(const std::string& path, const std::string& eventsPath, bool replacing,
                                    const RecordsWriter& writeRecords) {
    FileSystem& files = desktop_.Files();
    const std::string partial = JoinPath(app_.MacroFolder, kUnfinishedSaveFileName);
    std::unique_ptr<OutputStream> out = files.OpenWrite(partial, WriteMode::Truncate);
    if (!out) return false;
    std::unique_ptr<InputStream> events = files.OpenRead(eventsPath);
    bool written = events != nullptr && writeRecords(*out, *events);
    events.reset();
    written = out->Close() && written;
    out.reset();
    written = written && files.MoveReplacing(partial, path) == FileStatus::Ok;
    if (!written) {
        (void)files.DeleteFileAt(partial);  // what cannot be deleted is rewritten by the next save
        return false;
    }
    // Only now is the old file gone: a save that failed leaves its entry as it was.
    if (replacing) services_.ResetRunLogEntry(path);
    return true;
}

bool RecordingSaver::WriteRecords(OutputStream& out, InputStream& events,
                                  const std::optional<std::string>& scrambledPassword) {
    return WriteVersionHeader(out) && (!scrambledPassword || WritePasswordRecord(out, *scrambledPassword)) &&
           WriteWindowRecords(out, recorder_.RecordedWindows(), &RecordTimeWindow::record) &&
           WriteLockKeyRecord(out, hooks_.CapsLockOn(), hooks_.NumLockOn()) && CopyEvents(events, out) &&
           WriteScreenRecord(out, recorder_.RecordedScreens());
}

}  // namespace dexlane
