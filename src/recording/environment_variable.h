// ReadEnvironmentVariable: an environment variable as a buffer of 255
// characters receives it.
#pragma once

#include <string>

#include "platform/desktop.h"

namespace dexlane {

constexpr std::size_t kEnvironmentBufferChars = 255;

// The value of the variable; "" when it is unset, empty, or does not fit into
// the buffer with its terminating NUL (255 characters or more).
std::string ReadEnvironmentVariable(Desktop& desktop, const std::string& name);

}  // namespace dexlane
