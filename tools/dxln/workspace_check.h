// `dxln check`: whether a workspace file is well-formed, and if not, its first
// problem. Beyond reading cleanly to the end, a well-formed file numbers its
// windows 1, 2, 3, ... has its lock-key record (unless it is empty), names only
// recorded windows (or the shell's special ids) in its events, holds only
// the event types, button and key actions and boolean values (0, 1) the format
// knows, and pauses between 0 and a day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/filesystem.h"

namespace dexlane::dxln {

struct FileProblem {
    std::uint64_t offset = 0;
    std::string description;  // one line, naming the offset
};

std::optional<FileProblem> CheckWorkspace(InputStream& in);

}  // namespace dexlane::dxln
