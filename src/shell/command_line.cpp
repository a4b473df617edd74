#include "shell/command_line.h"

namespace dexlane {

std::optional<std::string> WorkspacePathOfCommandLine(const std::string& argumentText) {
    if (argumentText.empty()) return std::nullopt;
    if (argumentText.front() != '"') return argumentText;
    if (argumentText.size() < 2) return std::string();
    // The last character goes whole, however many bytes of UTF-8 it takes.
    std::size_t last = argumentText.size() - 1;
    while (last > 1 && (static_cast<unsigned char>(argumentText[last]) & 0xC0) == 0x80) --last;
    return argumentText.substr(1, last - 1);
}

}  // namespace dexlane
