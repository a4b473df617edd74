#include "shell/command_line.h"

namespace dexlane {

std::optional<std::string> WorkspacePathOfCommandLine(const std::string& argumentText) {
    if (argumentText.empty()) return std::nullopt;
    if (argumentText.front() != '"') return argumentText;
    if (argumentText.size() < 2) return std::string();
    return argumentText.substr(1, argumentText.size() - 2);
}

}  // namespace dexlane
