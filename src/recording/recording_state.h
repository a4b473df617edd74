// The state of the recording cycle that lives for the whole run and that the
// recording control, the save and the save dialog share.
#pragma once

#include <cstdint>
#include <string>

namespace dexlane {

struct RecordingState {
    std::int16_t RecordingsStarted = 0;  // recordings started in this run
    bool RecordingSaved = false;         // the last recording was saved or discarded by the user
    std::string RecordingFilePath;       // the temporary file of the current or last recording
    bool AquaLookAtStart = false;        // the Aqua main window was showing when the recording started
    bool SaveDialogOpen = false;         // the save dialog is shown
};

}  // namespace dexlane
