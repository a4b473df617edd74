// How messages name a live window: by its caption, or by its class when it has none.
#pragma once

#include <string>

#include "platform/desktop.h"

namespace dexlane {

// "'Untitled - Notepad'" or "of class '#32768'", as UTF-8 text.
std::string LiveWindowName(Desktop& desktop, WindowHandle window);

}  // namespace dexlane
