// The shell's collection of browser and folder windows (COM ShellWindows).
#pragma once

#include <memory>

#include "platform/desktop.h"

namespace dexlane::win32 {

// nullptr when the collection cannot be created (no shell that offers it).
std::unique_ptr<ShellWindowList> OpenShellWindowCollection();

}  // namespace dexlane::win32
