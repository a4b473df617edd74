// DesktopShortcut: a desktop shortcut to a workspace file, "Shortcut to " +
// file name + ".lnk", which starts dexlane.exe with the quoted path of the file
// as its argument, from the file's folder, under the program's icon.
#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop.h"
#include "platform/ui.h"

namespace dexlane {

enum class ShortcutOutcome {
    Made,
    NoName,   // no file was chosen; the user has been told
    NoFile,   // there is no file at the target
    NotMade,  // the link could not be made (not reported to the user)
};

class DesktopShortcut {
public:
    static constexpr std::int32_t kShowNoActivate = 4;  // the link's show command (SW_SHOWNOACTIVATE)

    DesktopShortcut(Desktop& desktop, ui::Toolkit& toolkit);

    // For the file of that bare name in "My Macros".
    ShortcutOutcome CreateShortcutForListedFile(const std::string& name);
    ShortcutOutcome CreateDesktopShortcut(const std::string& target);

private:
    Desktop& desktop_;
    ui::Toolkit& toolkit_;
};

}  // namespace dexlane
