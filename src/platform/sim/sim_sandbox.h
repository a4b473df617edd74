// Host folders for simulated file systems.
#pragma once

#include <filesystem>

namespace dexlane::sim {

// A unique host folder under the system temp folder, removed with everything
// in it when the object goes.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace dexlane::sim
