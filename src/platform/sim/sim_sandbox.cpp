#include "platform/sim/sim_sandbox.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace dexlane::sim {

Sandbox::Sandbox() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dexlane-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a sandbox folder");
    path_ = pattern;
}

Sandbox::~Sandbox() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace dexlane::sim
