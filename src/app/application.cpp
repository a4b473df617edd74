#include "app/application.h"

namespace dexlane {

Application::Application(HINSTANCE instance)
    : desktop_(loop_), toolkit_(instance, loop_), program_(desktop_, toolkit_) {}

int Application::Run() {
    if (!program_.StartUp()) return program_.ExitCode();
    loop_.RunUntil([this] { return program_.Ended(); });
    return program_.ExitCode();
}

}  // namespace dexlane
