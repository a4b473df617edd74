// The recorded pauses of a playback, measured from the previous input: a
// recorded delta is the time between two inputs as the hook saw them, so the
// next input is due delta after the previous one was due, however long the
// work in between took. An input that falls behind goes out at once, and the
// ones after it keep their recorded offsets, so that a gesture lasts as long
// as it was made. The mark is the moment the previous input was due, or the
// end of the last wait that is no recorded pause: the window search with its
// retry, the activation and placement pauses, a browser-page wait, the
// show-desktop pause, the password window.
#pragma once

#include <cstdint>

#include "platform/desktop.h"

namespace dexlane {

class InputPacing {
public:
    explicit InputPacing(Desktop& desktop) : desktop_(desktop) {}

    // The mark is now: at the start of the events, and after every wait that is no recorded pause.
    void Restart();
    // Waits until mark + delta, not at all when that moment has passed; the
    // mark moves to that moment. A negative delta cannot come from the tick
    // counter: no pause, rather than one of some 49 days.
    void PauseFor(std::int32_t delta);
    // An event's input went out (or was left out); one that had no recorded
    // pause of its own, a key or button release, moves the mark to now.
    void InputSent();

private:
    Desktop& desktop_;
    std::int64_t markMicroseconds_ = 0;
    bool paced_ = false;  // the current event has had its recorded pause
};

}  // namespace dexlane
