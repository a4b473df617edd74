// The playback's ESC watch over the program's keyboard hook: installed for
// the length of a playback, and kept alive by the hook watchdog like any hook.
#pragma once

#include "playback/escape_watch.h"
#include "recording/input_hooks.h"

namespace dexlane {

class HookEscapeWatch : public EscapeWatch {
public:
    explicit HookEscapeWatch(InputHooks& hooks) : hooks_(hooks) {}

    void Install() override;
    void Remove() override;
    bool EscapeTyped() const override;

private:
    InputHooks& hooks_;
};

}  // namespace dexlane
