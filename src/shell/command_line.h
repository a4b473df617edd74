// The workspace file named on the program's command line, as a desktop
// shortcut or a scheduled task passes it.
#pragma once

#include <optional>
#include <string>

namespace dexlane {

// argumentText: everything after the program path. Empty: no file. A text that
// starts with a double quote loses its first and its last character (whatever
// that is, in any script); any other text is the path as it stands, blanks
// included. The text is UTF-8.
std::optional<std::string> WorkspacePathOfCommandLine(const std::string& argumentText);

}  // namespace dexlane
