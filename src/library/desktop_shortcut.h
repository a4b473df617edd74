// DesktopShortcut: a desktop shortcut to a workspace file, "Shortcut to " +
// file name + ".lnk", which starts the file (and so Dexlane, with the file on
// its command line) from its folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/desktop.h"
#include "platform/ui.h"

namespace dexlane {

class DesktopShortcut {
public:
    static constexpr std::int32_t kShowNoActivate = 4;  // the link's show command (SW_SHOWNOACTIVATE)

    DesktopShortcut(Desktop& desktop, ui::Toolkit& toolkit);

    // For the file of that bare name in "My Macros": CreateDesktopShortcut's
    // result, or nothing (after telling the user) when the name is empty.
    std::optional<std::int32_t> CreateShortcutForListedFile(const std::string& name);
    // 1 made, 0 when there is no file at target, -1 when the link could not be
    // made (not reported to the user).
    std::int32_t CreateDesktopShortcut(const std::string& target);

private:
    Desktop& desktop_;
    ui::Toolkit& toolkit_;
};

}  // namespace dexlane
