// The keys and mouse buttons that a playback has pressed and not yet released.
// A playback that ends between a press and its release would otherwise leave
// the key logically held on the user's machine (a stuck Shift or Ctrl).
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/desktop.h"

namespace dexlane {

class HeldInput {
public:
    // Takes a key as it was sent: its release goes out with the same scan code
    // and extended flag.
    void KeySent(std::uint16_t virtualKey, std::uint16_t scanCode, std::uint32_t flags);
    // Takes the mouse_event flags that were sent (after any button swap).
    void MouseSent(std::uint32_t buttonFlags);
    // Takes the flags and data of a MouseDataEvent that was sent: X button 1 or
    // 2 pressed or released.
    void XButtonSent(std::uint32_t flags, std::uint32_t button);
    bool Empty() const { return keys_.none() && buttons_.none() && xButtons_.none(); }

    // Sends the release of everything still held, then forgets it.
    void ReleaseAll(Desktop& desktop);

private:
    static constexpr std::size_t kKeyCount = 256;
    std::bitset<kKeyCount> keys_;
    std::array<std::uint16_t, kKeyCount> scanCodes_{};
    std::bitset<kKeyCount> extended_;
    std::bitset<3> buttons_;   // left, right, middle
    std::bitset<2> xButtons_;  // X button 1 and 2
};

}  // namespace dexlane
