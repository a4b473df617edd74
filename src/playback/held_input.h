// The keys and mouse buttons that a playback has pressed and not yet released.
// A playback that ends between a press and its release would otherwise leave
// the key logically held on the user's machine (a stuck Shift or Ctrl).
#pragma once

#include <bitset>
#include <cstdint>

#include "platform/desktop.h"

namespace dexlane {

class HeldInput {
public:
    void KeySent(std::uint16_t virtualKey, bool released);
    // Takes the mouse_event flags that were sent (after any button swap).
    void MouseSent(std::uint32_t buttonFlags);
    bool Empty() const { return keys_.none() && buttons_.none(); }

    // Sends the release of everything still held, then forgets it.
    void ReleaseAll(Desktop& desktop);

private:
    static constexpr std::size_t kKeyCount = 256;
    std::bitset<kKeyCount> keys_;
    std::bitset<3> buttons_;  // left, right, middle
};

}  // namespace dexlane
