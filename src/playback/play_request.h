// What one playback is asked to do: the file to play and how. Every play
// command builds one and hands it down; the playback reads the path and its
// options from here, not from the shared flags.
#pragma once

#include <cstdint>
#include <string>

namespace dexlane {

struct PlayRequest {
    static constexpr double kSlowest = 0.1;
    static constexpr double kFastest = 100.0;

    std::string path;
    // Divides every recorded pause; the waits that give windows time keep their length.
    double speed = 1.0;
    // How many times the file plays; ESC stops the run under way and those after it.
    std::int32_t runs = 1;
    // Dexlane ends when the playback ends. No message box then waits for a
    // person: what it would say goes to the run log and the exit code, and a
    // password window nobody answers gives up after kUnattendedPasswordMs.
    bool exitAfterwards = false;

    static constexpr std::uint32_t kUnattendedPasswordMs = 60'000;
};

}  // namespace dexlane
