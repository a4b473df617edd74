// The program's command line, as a desktop shortcut or a scheduled task
// passes it: options of the playback, each beginning with "/", then the
// workspace file to play.
#pragma once

#include <optional>
#include <string>

#include "playback/play_request.h"

namespace dexlane {

// argumentText: everything after the program path. Empty: no file. A text that
// starts with a double quote loses its first and its last character (whatever
// that is, in any script); any other text is the path as it stands, blanks
// included. The text is UTF-8.
std::optional<std::string> WorkspacePathOfCommandLine(const std::string& argumentText);

struct CommandLine {
    // The file to play at start-up, with its options; none for an empty command line.
    std::optional<PlayRequest> play;
    // Why the command line is refused, naming what was wrong and the options
    // there are; empty when it is not. Nothing plays then.
    std::string refusal;
    // "/exit" stood among the options (also of a refused command line).
    bool exitAfterwards = false;
};

// A text that does not begin with "/" is the file alone, as above. Otherwise
// the options ("/speed:F", "/repeat:N", "/exit", in any case and order) are
// separated by blanks, and the file is the rest of the text from the first
// word that does not begin with "/".
CommandLine ParseCommandLine(const std::string& argumentText);

}  // namespace dexlane
