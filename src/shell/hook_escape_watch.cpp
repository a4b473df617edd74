#include "shell/hook_escape_watch.h"

namespace dexlane {

void HookEscapeWatch::Install() {
    // An ESC typed before the playback, during a recording say, does not stop it.
    hooks_.ForgetEscape();
    hooks_.InstallKeyboardHook();
}

void HookEscapeWatch::Remove() {
    hooks_.RemoveKeyboardHook();
}

bool HookEscapeWatch::EscapeTyped() const {
    return hooks_.EscapeTyped();
}

}  // namespace dexlane
