#include "app/application.h"

namespace dexlane {

Application::Application(HINSTANCE instance) : desktop_(loop_), toolkit_(instance, loop_), form1_(toolkit_) {}

int Application::Run() {
    form1_.Show();
    loop_.RunUntil([this] { return !form1_.IsShown(); });
    return 0;
}

}  // namespace dexlane
