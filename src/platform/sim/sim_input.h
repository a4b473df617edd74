// Key states as GetKeyState and GetAsyncKeyState report them, and the keys
// that arrived in each window.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/types.h"

namespace dexlane::sim {

struct ArrivedKey {
    std::uint32_t vk = 0;
    bool up = false;
    bool injected = false;
    char character = 0;  // what the press typed with the Shift and Caps Lock of that moment; 0 for none
};

class KeyStates {
public:
    // A transition of a key (or mouse button, by its virtual key).
    void Press(std::uint32_t vk);
    void Release(std::uint32_t vk);
    void SetToggled(std::uint32_t vk, bool toggled);

    bool Held(std::uint32_t vk) const { return Get(vk).held; }
    bool Toggled(std::uint32_t vk) const { return Get(vk).toggled; }
    std::int16_t KeyState(std::int32_t vk) const;
    // Reading the asynchronous state clears its "pressed since" bit.
    std::int16_t AsyncKeyState(std::int32_t vk);

private:
    struct State {
        bool held = false;
        bool toggled = false;
        bool pressedSinceQuery = false;
    };
    const State& Get(std::uint32_t vk) const { return states_[vk & 0xFF]; }
    std::array<State, 256> states_{};
};

// The character a key press types on a US keyboard (letters, digits, space,
// Tab, Return as '\n', punctuation), 0 for other keys.
char CharacterOf(std::uint32_t vk, bool shift, bool capsLock);
// The key that types the character, and whether it needs Shift; false when no
// key types it.
bool KeyFor(char character, std::uint32_t& vk, bool& shift);
// The text a key sequence typed; Backspace removes the last character.
std::string TextOfKeys(const std::vector<ArrivedKey>& keys);

std::uint32_t ScanCodeFor(std::uint32_t vk);

}  // namespace dexlane::sim
