// What one playback is asked to do: the file to play. Every play command
// builds one and hands it down; the playback reads the path from here, not
// from the shared flags.
#pragma once

#include <string>

namespace dexlane {

struct PlayRequest {
    std::string path;
};

}  // namespace dexlane
