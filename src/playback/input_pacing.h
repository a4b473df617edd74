// The recorded pauses of a playback, measured from the previous input: a
// recorded delta is the time between two inputs as the hook saw them, so the
// next input is due delta after the previous one was due, however long the
// work in between took. An input that falls behind by a few milliseconds (a
// late wake-up, a slow call) goes out at once, and the ones after it keep
// their recorded offsets, so that a gesture lasts as long as it was made. One
// that falls further behind met a stall (a nested message loop, a busy
// machine): it goes out at once and the schedule moves on, so that the inputs
// after it keep their recorded pauses rather than all going out together. The mark is the moment the previous input was due, or the
// end of the last wait that is no recorded pause: the window search with its
// retry, the activation and placement pauses, a browser-page wait, the
// show-desktop pause, the password window.
#pragma once

#include <cstdint>

#include "platform/desktop.h"

namespace dexlane {

class InputPacing {
public:
    // How far behind an input may fall and still be caught up by the ones
    // after it. Wake-ups on a loaded machine come up to some 30 ms late; a
    // menu opened by one click and chosen by the next needs much more than
    // the 50 ms the second click may then lose.
    static constexpr std::int64_t kCatchUpMicroseconds = 50'000;

    explicit InputPacing(Desktop& desktop) : desktop_(desktop) {}

    // The mark is now: at the start of the events, and after every wait that is no recorded pause.
    void Restart();
    // Waits until mark + delta, not at all when that moment has passed; the
    // mark moves to that moment. A negative delta cannot come from the tick
    // counter: no pause, rather than one of some 49 days.
    void PauseFor(std::int32_t delta);
    // An event's input went out (or was left out); one that had no recorded
    // pause of its own, a key or button release, moves the mark to now, and
    // so does one that went out more than kCatchUpMicroseconds after it was due.
    void InputSent();

private:
    Desktop& desktop_;
    std::int64_t markMicroseconds_ = 0;
    bool paced_ = false;  // the current event has had its recorded pause
};

}  // namespace dexlane
