#include "recording/environment_variable.h"

namespace dexlane {

std::string ReadEnvironmentVariable(Desktop& desktop, const std::string& name) {
    const std::optional<std::string> value = desktop.EnvironmentVariable(name);
    if (!value || value->size() >= kEnvironmentBufferChars) return "";
    // The buffer holds the value up to its first NUL.
    return value->substr(0, value->find('\0'));
}

}  // namespace dexlane
