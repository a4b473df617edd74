// What recording and saving need of the other modules: the status window,
// the file lists, the run log and the desktop shortcut. The application
// object hands in the real modules; tests hand in a fake.
#pragma once

#include <cstdint>
#include <string>

namespace dexlane {

class RecordingServices {
public:
    virtual ~RecordingServices() = default;

    virtual void HideStatusWindow() = 0;
    // Rebuilds the views of "My Macros"; false when the folder could not be listed.
    [[nodiscard]] virtual bool RefreshFileLists() = 0;
    // Blanks the run-log entry of the workspace file at path, which a
    // recording has just replaced.
    virtual void ResetRunLogEntry(const std::string& path) = 0;
    // A desktop shortcut to the file of that bare name in "My Macros".
    virtual void CreateShortcutForListedFile(const std::string& name) = 0;
};

}  // namespace dexlane
