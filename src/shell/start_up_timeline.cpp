#include "shell/start_up_timeline.h"

namespace dexlane {

void StartUpTimeline::Report() {
    std::string line = "Dexlane start-up:";
    for (const auto& [phase, microseconds] : marks_) line += " " + phase + "=" + std::to_string(microseconds);
    desktop_.WriteDebugText(line);
}

}  // namespace dexlane
