// When the start-up reached each of its phases, for measuring it from
// outside: one line of debug output, in microseconds of the performance
// counter that every process shares, so that the program that started this
// one can place each phase against the moment it did.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop.h"

namespace dexlane {

class StartUpTimeline {
public:
    explicit StartUpTimeline(Desktop& desktop) : desktop_(desktop) {}

    void Mark(std::string phase) { marks_.emplace_back(std::move(phase), desktop_.Microseconds()); }
    // Writes "HEADING PHASE=MICROSECONDS ..." in the order marked, and
    // starts afresh.
    void Report(const std::string& heading = "Dexlane start-up:");

private:
    Desktop& desktop_;
    std::vector<std::pair<std::string, std::int64_t>> marks_;
};

}  // namespace dexlane
