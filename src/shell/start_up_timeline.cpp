#include "shell/start_up_timeline.h"

namespace dexlane {

void StartUpTimeline::Report(const std::string& heading) {
    std::string line = heading;
    for (const auto& [phase, microseconds] : marks_) line += " " + phase + "=" + std::to_string(microseconds);
    desktop_.WriteDebugText(line);
    marks_.clear();
}

}  // namespace dexlane
