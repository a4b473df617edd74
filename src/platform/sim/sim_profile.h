// Private-profile (INI) settings over a FileSystem, with the behaviour of the
// Windows functions: sections and keys without regard to case, blanks around
// names and values ignored, the file created on the first write.
#pragma once

#include <string>

#include "platform/filesystem.h"

namespace dexlane::sim {

std::string ReadProfile(FileSystem& files, const std::string& path, const std::string& section,
                        const std::string& key, const std::string& fallback);
bool WriteProfile(FileSystem& files, const std::string& path, const std::string& section,
                  const std::string& key, const std::string& value);

}  // namespace dexlane::sim
