// The recording control: the New command of both main windows and of the
// tray menu starts a recording onto the temporary file "TempZAD.tuvo", swaps
// the main window for the topmost stop window, and the stop button ends the
// recording and hands it to the save. It owns the temporary file's life.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/app_state.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "recording/event_recorder.h"
#include "recording/input_hooks.h"
#include "recording/overwrite_prompt.h"
#include "recording/recording_commands.h"
#include "recording/recording_services.h"
#include "recording/recording_state.h"
#include "recording/save_dialog.h"
#include "recording/save_recording.h"
#include "recording/stop_window.h"
#include "recording/temporary_recording.h"

namespace dexlane {

// Which main window's command started the recording.
enum class RecordingVariant { Classic, Aqua };

class RecordingControl {
public:
    static constexpr const char* kRecordingFileName = TemporaryRecording::kEventsFileName;
    // What New says when another copy of this program folder records (or saves) meanwhile.
    static constexpr const char* kAnotherCopyRecordsMessage =
        "Another Dexlane is recording. It holds the temporary files of its recording, and this Dexlane "
        "records nothing until that recording has been saved or discarded.";
    static constexpr std::int32_t kStopWindowMargin = 290;  // twips from the work area's edges
    // How often a running recording's temporary file is written through: a
    // process that is killed, or a power cut, loses at most this much of it.
    static constexpr std::uint32_t kWriteThroughMs = 500;

    RecordingControl(Desktop& desktop, ui::Toolkit& toolkit, AppState& app, EventRecorder& recorder,
                     InputHooks& hooks, RecordingServices& services, MainWindowCommands classic,
                     MainWindowCommands aqua, TrayCommands tray);
    RecordingControl(const RecordingControl&) = delete;
    RecordingControl& operator=(const RecordingControl&) = delete;

    // newButton and File > New of each window run its own variant; the
    // tray's New runs the Classic one.
    void BindNewCommands();

    void StartRecording(RecordingVariant variant);
    void EndRecording();
    void EnableRecordingCommands();
    void PlaceStopWindow();

    // The program's exit: a running recording ends unsaved and its window
    // closes; an open save dialog or overwrite prompt closes without saving.
    void StopForProgramExit();
    // Another Dexlane starts, or Windows ends the session: a recording under
    // way, or waiting in the save dialog, is kept in "My Macros" without a
    // word (RecordingSaver::KeepAsRecovered). The kept file's name, if any.
    std::optional<std::string> KeepUnsavedRecording();
    // At start-up: a recording that a killed Dexlane of this program folder
    // left unsaved is kept in "My Macros" when the user says Yes (without
    // asking when nobody is there to answer), and its temporary files go.
    // The kept file's name, if it was kept.
    std::optional<std::string> RecoverOrphanedRecording();
    // At program end or when a main window closes: the temporary file of a
    // recording that was neither saved nor discarded is closed and deleted.
    void DeleteUnsavedRecordingFile();
    // A recording runs or is being saved: its temporary file is in use.
    bool RecordingUnderway() const { return RecordingFile_ != nullptr || saver_.Saving(); }
    // A recording runs or waits in the save dialog, and the user has not dealt with it yet.
    bool HoldsUnsavedRecording() const { return RecordingUnderway() && !state_.RecordingSaved; }

    const RecordingState& State() const { return state_; }
    StopWindow& StopWindowForm() { return stopWindow_; }
    SaveDialog& SaveDialogForm() { return saveDialog_; }
    OverwritePrompt& OverwritePromptForm() { return overwritePrompt_; }

private:
    // The start steps; false when the temporary file cannot be made.
    bool BeginRecording(RecordingVariant variant);
    void DisableRecordingCommands(RecordingVariant variant);
    void ChooseStopWindowLook(RecordingVariant variant);
    void StopButtonClick();
    // The stop steps for the input made up to the stop button's click, the
    // main window back and the save.
    void StopRecording(Tick clickedAt);
    // The stop steps, for the input made up to lastInput.
    void EndRecordingAt(Tick lastInput);
    void WriteThrough();
    MainWindowCommands& CommandsOf(RecordingVariant variant) {
        return variant == RecordingVariant::Aqua ? aqua_ : classic_;
    }

    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    AppState& app_;
    EventRecorder& recorder_;
    InputHooks& hooks_;
    RecordingServices& services_;
    MainWindowCommands classic_;
    MainWindowCommands aqua_;
    TrayCommands tray_;
    RecordingState state_;
    TemporaryRecording temporary_{desktop_};
    // The events file while the recording runs; it stays open after the stop
    // until the recording is dealt with (TemporaryRecording).
    OutputStream* RecordingFile_ = nullptr;
    // A recording that could not be kept at an end request stays on disk for
    // the next start to offer.
    bool leftForNextStart_ = false;
    // The temporary file may lack records: a write to it failed, or its close did.
    bool recordingFileIncomplete_ = false;
    bool stopping_ = false;  // the stop button was clicked; the stop waits for the input in hand
    StopWindow stopWindow_;
    ui::Timer writeThrough_{stopWindow_, "writeThroughTimer"};
    SaveDialog saveDialog_;
    OverwritePrompt overwritePrompt_;
    RecordingSaver saver_;
};

}  // namespace dexlane
