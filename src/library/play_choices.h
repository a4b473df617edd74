// The speed and the number of runs the user chose for the play commands of
// the main windows and the tray; each of them plays with these.
#pragma once

#include <cstdint>
#include <string>

#include "playback/play_request.h"

namespace dexlane {

struct PlayChoices {
    double speed = 1.0;
    std::int32_t runs = 1;

    PlayRequest RequestFor(const std::string& path) const {
        return {.path = path, .speed = speed, .runs = runs};
    }
};

}  // namespace dexlane
