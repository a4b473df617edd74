#include "recording/recording_control.h"

#include "base/app_state.h"
#include "base/message_boxes.h"
#include "recording/environment_variable.h"

namespace dexlane {
namespace {

void SetEnabled(bool enabled, std::initializer_list<ui::Button*> buttons,
                std::initializer_list<ui::MenuItem*> items) {
    for (ui::Button* button : buttons) button->SetEnabled(enabled);
    for (ui::MenuItem* item : items) item->SetEnabled(enabled);
}

}  // namespace

RecordingControl::RecordingControl(Desktop& desktop, ui::Toolkit& toolkit, AppState& app,
                                   EventRecorder& recorder, InputHooks& hooks, RecordingServices& services,
                                   MainWindowCommands classic, MainWindowCommands aqua, TrayCommands tray)
    : desktop_(desktop),
      toolkit_(toolkit),
      app_(app),
      recorder_(recorder),
      hooks_(hooks),
      services_(services),
      classic_(classic),
      aqua_(aqua),
      tray_(tray),
      stopWindow_(toolkit),
      saveDialog_(toolkit, state_, [this] { EnableRecordingCommands(); }),
      overwritePrompt_(toolkit),
      saver_(desktop, toolkit, app, state_, recorder, hooks, services, saveDialog_, overwritePrompt_) {
    stopWindow_.stopButton.OnClick = [this] { StopButtonClick(); };
    recorder_.OnWindowTableFull = [this] {
        stopWindow_.ShowWindowTableFull();
        PlaceStopWindow();  // in its corner still, now wider
    };
    writeThrough_.SetInterval(kWriteThroughMs);
    writeThrough_.OnTimer = [this] { WriteThrough(); };
}

void RecordingControl::BindNewCommands() {
    classic_.newButton.OnClick = [this] { StartRecording(RecordingVariant::Classic); };
    classic_.mnuFileNew.OnClick = [this] { StartRecording(RecordingVariant::Classic); };
    tray_.mnuNew.OnClick = [this] { StartRecording(RecordingVariant::Classic); };
    aqua_.newButton.OnClick = [this] { StartRecording(RecordingVariant::Aqua); };
    aqua_.mnuFileNew.OnClick = [this] { StartRecording(RecordingVariant::Aqua); };
}

void RecordingControl::StartRecording(RecordingVariant variant) {
    // During a playback there is nothing to record: showing the stop window
    // would only pretend a recording. While a recording is being saved (the
    // tray menu works under the overwrite prompt), a new one would replace
    // the temporary file that the save is about to copy.
    if (!app_.AppIdle || saver_.Saving()) return;
    services_.HideStatusWindow();
    if (!BeginRecording(variant)) return;
    ChooseStopWindowLook(variant);
    stopWindow_.Load(state_.AquaLookAtStart, desktop_.TwipsPerPixelX(), desktop_.TwipsPerPixelY());
    state_.AquaLookAtStart = false;
    PlaceStopWindow();
    stopWindow_.Show();
    CommandsOf(variant).window.Hide();
    stopWindow_.SetTopmost(true);
}

bool RecordingControl::BeginRecording(RecordingVariant variant) {
    FileSystem& files = desktop_.Files();
    const RecordingState before = state_;
    app_.AppIdle = false;
    ++state_.RecordingsStarted;
    // What the last recording held, whatever became of it, is let go.
    temporary_.Release();
    // The previous recording's file, when the user never dealt with it; one
    // that cannot go stays behind, which harms no later recording.
    if (state_.RecordingsStarted != 1 && !state_.RecordingSaved && files.FileExists(state_.RecordingFilePath))
        (void)files.DeleteFileAt(state_.RecordingFilePath);
    const Tick startTick = desktop_.TickCount();
    state_.RecordingSaved = false;

    std::string folder = ReadEnvironmentVariable(desktop_, "TEMP");
    if (folder.empty()) {
        folder = desktop_.ProgramFolder();
    } else if (folder.ends_with('\\')) {
        folder.pop_back();
    }
    FileStatus status = FileStatus::Ok;
    const TemporaryRecording::Outcome taken = temporary_.Take(folder, &status);
    if (taken != TemporaryRecording::Outcome::Taken) {
        // Nothing was recorded: the last recording's state stays as it was.
        state_ = before;
        if (taken == TemporaryRecording::Outcome::HeldByAnotherCopy) {
            ShowErrorBox(toolkit_, kAnotherCopyRecordsMessage);
        } else {
            ShowErrorBox(toolkit_, "Dexlane cannot record: the temporary recording file \"" +
                                       temporary_.EventsPath() + "\" could not be created (" +
                                       Describe(status) + ").");
        }
        app_.AppIdle = true;
        EnableRecordingCommands();
        return false;
    }
    state_.RecordingFilePath = temporary_.EventsPath();
    RecordingFile_ = temporary_.Events();
    recordingFileIncomplete_ = false;

    app_.PlaybackActive = false;
    recorder_.BeginRecording(*RecordingFile_, startTick);
    hooks_.CaptureLockKeyStates();
    temporary_.JournalLockKeys(hooks_.CapsLockOn(), hooks_.NumLockOn());
    hooks_.InstallKeyboardHook();
    hooks_.InstallMouseHook();
    writeThrough_.SetEnabled(true);
    DisableRecordingCommands(variant);
    return true;
}

void RecordingControl::DisableRecordingCommands(RecordingVariant variant) {
    MainWindowCommands& window = CommandsOf(variant);
    SetEnabled(false, {&window.newButton, &window.openButton, &window.closeButton},
               {&tray_.mnuNew, &tray_.mnuOpen, &tray_.mnuClose, &tray_.mnuLoadApplication});
    if (variant == RecordingVariant::Classic)
        SetEnabled(false, {}, {&classic_.mnuFileNew, &classic_.mnuFileOpen});
}

void RecordingControl::ChooseStopWindowLook(RecordingVariant variant) {
    if (variant == RecordingVariant::Aqua) {
        state_.AquaLookAtStart = true;
    } else if (classic_.window.IsShown()) {
        state_.AquaLookAtStart = false;
    } else if (aqua_.window.IsShown()) {
        state_.AquaLookAtStart = true;
        aqua_.window.Hide();
    } else {
        state_.AquaLookAtStart = false;
    }
}

void RecordingControl::PlaceStopWindow() {
    const Rect area = desktop_.WorkArea();
    const std::int32_t width = area.right * desktop_.TwipsPerPixelX() - area.left * desktop_.TwipsPerPixelX();
    const std::int32_t height =
        area.bottom * desktop_.TwipsPerPixelY() - area.top * desktop_.TwipsPerPixelY();
    const ui::TwipsSize outer = toolkit_.OuterSize(stopWindow_);
    stopWindow_.Move(width - outer.width - kStopWindowMargin, height - outer.height - kStopWindowMargin,
                     stopWindow_.WidthTwips(), stopWindow_.HeightTwips());
}

void RecordingControl::EndRecording() {
    EndRecordingAt(desktop_.TickCount());
}

void RecordingControl::EndRecordingAt(Tick lastInput) {
    services_.HideStatusWindow();
    // What the user did up to lastInput can still be on its way to the hooks.
    hooks_.RecordQueuedInput(lastInput);
    writeThrough_.SetEnabled(false);
    app_.AppIdle = true;
    hooks_.RemoveMouseHook();
    hooks_.RemoveKeyboardHook();
    recorder_.ReleaseHeldInput(lastInput);
    recorder_.EndRecording();
    if (RecordingFile_) {
        // On disk, and still held until the recording is dealt with.
        temporary_.JournalWindows(recorder_.RecordedWindows());
        const bool written = temporary_.Flush();
        recordingFileIncomplete_ = recorder_.RecordingFileFailed() || !written;
        RecordingFile_ = nullptr;
    }
}

void RecordingControl::WriteThrough() {
    if (!RecordingFile_) return;
    temporary_.JournalWindows(recorder_.RecordedWindows());
    if (!temporary_.Flush()) recorder_.NoteRecordingFileFailed();
}

void RecordingControl::StopButtonClick() {
    // The click can arrive while the recorder, further up the stack, processes
    // messages in the middle of an input: the stop waits until that input and
    // the ones queued behind it are written.
    if (stopping_) return;
    stopping_ = true;
    const Tick clickedAt = desktop_.TickCount();
    hooks_.WhenInputHandled([this, clickedAt] { StopRecording(clickedAt); });
}

void RecordingControl::StopRecording(Tick clickedAt) {
    stopping_ = false;
    if (!RecordingFile_) return;  // the program's exit ended it meanwhile
    EndRecordingAt(clickedAt);
    stopWindow_.Close();
    MainWindowCommands& comeBack = app_.ViewCategory == kViewFunky ? aqua_ : classic_;
    comeBack.window.SetState(ui::WindowState::Normal);
    comeBack.window.Show();
    services_.HideStatusWindow();
    desktop_.NotifyAssociationsChanged();
    if (recordingFileIncomplete_) {
        ShowErrorBox(
            toolkit_,
            "The recording could not be written completely to its temporary file \"" +
                state_.RecordingFilePath +
                "\": what you did after that was not recorded. You can still save what was recorded.");
    }
    saver_.SaveRecording();
    if (state_.RecordingSaved) temporary_.Release();
}

void RecordingControl::EnableRecordingCommands() {
    SetEnabled(true, {&classic_.openButton, &classic_.newButton, &aqua_.openButton, &aqua_.newButton},
               {&tray_.mnuOpen, &tray_.mnuNew, &classic_.mnuFileOpen, &classic_.mnuFileNew,
                &tray_.mnuLoadApplication, &aqua_.mnuFileOpen, &aqua_.mnuFileNew});
}

void RecordingControl::StopForProgramExit() {
    if (!app_.AppIdle && RecordingFile_) {
        EndRecording();
        stopWindow_.RequestClose(ui::CloseReason::Program);
    }
    if (state_.SaveDialogOpen) saveDialog_.RequestClose(ui::CloseReason::Program);
    if (saver_.Saving()) saver_.Abandon();
}

std::optional<std::string> RecordingControl::KeepUnsavedRecording() {
    if (!HoldsUnsavedRecording()) return std::nullopt;
    if (!app_.AppIdle && RecordingFile_) EndRecording();
    std::optional<std::string> kept = saver_.KeepAsRecovered();
    if (kept) {
        temporary_.Release();
    } else {
        leftForNextStart_ = true;
    }
    return kept;
}

std::optional<std::string> RecordingControl::RecoverOrphanedRecording() {
    const std::optional<OrphanedRecording> orphan = temporary_.FindOrphan();
    if (!orphan) return std::nullopt;
    if (!toolkit_.Unattended() &&
        toolkit_.ShowMessageBox("The last recording was not saved: Dexlane was ended while it recorded. Do you "
                                "want to keep the recording in \"" + app_.MacroFolder +
                                    "\"?\n\nIf you choose No, it is deleted.",
                                "Dexlane", ui::mb::YesNo | ui::mb::IconQuestion | ui::mb::SetForeground) !=
            ui::mb::IdYes) {
        temporary_.DeleteOrphan(*orphan);
        return std::nullopt;
    }
    std::optional<std::string> kept = saver_.KeepOrphan(*orphan);
    if (!kept) {
        ShowErrorBox(toolkit_, "The last recording could not be kept in \"" + app_.MacroFolder +
                                   "\". Dexlane offers it again at its next start.");
        return std::nullopt;
    }
    temporary_.DeleteOrphan(*orphan);
    (void)services_.RefreshFileLists();  // a folder that cannot be listed says so itself
    return kept;
}

void RecordingControl::DeleteUnsavedRecordingFile() {
    if (state_.RecordingsStarted == 0 || state_.RecordingSaved || state_.RecordingFilePath.empty() ||
        leftForNextStart_)
        return;
    if (RecordingFile_) {
        recorder_.EndRecording();
        RecordingFile_ = nullptr;
    }
    temporary_.Release();  // the events file is deleted below
    FileSystem& files = desktop_.Files();
    // At the end nobody is left to tell; the next recording deletes it again.
    if (files.FileExists(state_.RecordingFilePath)) (void)files.DeleteFileAt(state_.RecordingFilePath);
}

}  // namespace dexlane
