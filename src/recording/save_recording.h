// SaveRecording: turns a stopped recording into a workspace file of "My
// Macros". It asks for the name in SaveDialog until a save completes or the
// user chooses not to save. The file is written beside its place under a
// temporary name and moved there only when it is complete, so that a failed
// save leaves no damaged file and an old file it was to replace stays whole.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/app_state.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "recording/event_recorder.h"
#include "recording/input_hooks.h"
#include "recording/overwrite_prompt.h"
#include "recording/recording_services.h"
#include "recording/recording_state.h"
#include "recording/save_dialog.h"
#include "recording/temporary_recording.h"

namespace dexlane {

class RecordingSaver {
public:
    RecordingSaver(Desktop& desktop, ui::Toolkit& toolkit, AppState& app, RecordingState& state,
                   const EventRecorder& recorder, const InputHooks& hooks, RecordingServices& services,
                   SaveDialog& dialog, OverwritePrompt& overwritePrompt);

    void SaveRecording();
    // True while SaveRecording runs (its dialogs are up, or the file is written).
    bool Saving() const { return saving_; }
    // The program is ending: the overwrite prompt closes, and no dialog opens again.
    void Abandon();
    // Keeps the stopped recording without asking, as "Recovered recording
    // <date> <time>.dxln" in "My Macros" (with " (2)" and on when that name is
    // taken); the file's name, or nothing when it could not be written.
    std::optional<std::string> KeepAsRecovered();
    // Keeps what a killed Dexlane left of a recording in the same way: its
    // journal's windows and lock keys, and the events of its temporary file
    // that refer to none but those windows.
    std::optional<std::string> KeepOrphan(const OrphanedRecording& orphan);

private:
    enum class Attempt { Saved, Again, Failed };
    Attempt TrySave();
    // The most UTF-16 units the name may have for its path to be one Windows opens.
    std::size_t LongestName(const std::string& name) const;
    // path of the name in "My Macros", with ".dxln" unless it ends so already.
    std::string WorkspacePathOf(const std::string& name) const;
    using RecordsWriter = std::function<bool(OutputStream& out, InputStream& events)>;
    // The file at path in one step, from the records writeRecords writes
    // with the events of the temporary file at eventsPath.
    bool WriteWorkspace(const std::string& path, const std::string& eventsPath, bool replacing,
                        const RecordsWriter& writeRecords);
    // A new "Recovered recording <date> <time>.dxln" written so; its name.
    std::optional<std::string> WriteRecovered(const std::string& eventsPath, const RecordsWriter& writeRecords);
    bool WriteRecords(OutputStream& out, InputStream& events,
                      const std::optional<std::string>& scrambledPassword);

    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    AppState& app_;
    RecordingState& state_;
    const EventRecorder& recorder_;
    const InputHooks& hooks_;
    RecordingServices& services_;
    SaveDialog& dialog_;
    OverwritePrompt& overwritePrompt_;
    // The field a refusal of the last attempt points at; none before the first.
    std::optional<SaveDialog::Field> refused_;
    bool saving_ = false;
    bool abandoned_ = false;
};

}  // namespace dexlane
