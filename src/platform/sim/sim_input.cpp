#include "platform/sim/sim_input.h"

#include <cstring>

namespace dexlane::sim {

void KeyStates::Press(std::uint32_t vk) {
    State& state = states_[vk & 0xFF];
    if (!state.held) state.toggled = !state.toggled;  // auto-repeat does not toggle again
    state.held = true;
    state.pressedSinceQuery = true;
}

void KeyStates::Release(std::uint32_t vk) {
    states_[vk & 0xFF].held = false;
}

void KeyStates::SetToggled(std::uint32_t vk, bool toggled) {
    states_[vk & 0xFF].toggled = toggled;
}

std::int16_t KeyStates::KeyState(std::int32_t vk) const {
    const State& state = Get(static_cast<std::uint32_t>(vk));
    // Windows sets the whole high byte for a held key: 0xFF80, or 0xFF81 when toggled.
    const std::uint16_t held = state.held ? 0xFF80 : 0;
    return static_cast<std::int16_t>(held | (state.toggled ? 1 : 0));
}

std::int16_t KeyStates::AsyncKeyState(std::int32_t vk) {
    State& state = states_[static_cast<std::uint32_t>(vk) & 0xFF];
    const std::uint16_t held = state.held ? 0x8000 : 0;
    const std::uint16_t pressed = state.pressedSinceQuery ? 1 : 0;
    state.pressedSinceQuery = false;
    return static_cast<std::int16_t>(held | pressed);
}

char CharacterOf(std::uint32_t vk, bool shift, bool capsLock) {
    if (vk >= 'A' && vk <= 'Z') {
        const bool upper = shift != capsLock;
        return static_cast<char>(upper ? vk : vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk);
    if (vk >= 0x60 && vk <= 0x69) return static_cast<char>('0' + (vk - 0x60));  // numeric keypad
    struct Punctuation {
        std::uint32_t vk;
        char plain, shifted;
    };
    static constexpr Punctuation kKeys[] = {
        {0x20, ' ', ' '}, {0x09, '\t', '\t'}, {0x0D, '\n', '\n'}, {0xBA, ';', ':'},  {0xBB, '=', '+'},
        {0xBC, ',', '<'}, {0xBD, '-', '_'},   {0xBE, '.', '>'},   {0xBF, '/', '?'},  {0xC0, '`', '~'},
        {0xDB, '[', '{'}, {0xDC, '\\', '|'},  {0xDD, ']', '}'},   {0xDE, '\'', '"'},
    };
    for (const auto& key : kKeys)
        if (key.vk == vk) return shift ? key.shifted : key.plain;
    return 0;
}

bool KeyFor(char character, std::uint32_t& vk, bool& shift) {
    // Search the keys that type anything; 0x08..0xDE covers them all.
    for (std::uint32_t key = 0x08; key <= 0xDE; ++key) {
        for (const bool withShift : {false, true}) {
            if (CharacterOf(key, withShift, false) == character) {
                vk = key;
                shift = withShift;
                return true;
            }
        }
    }
    return false;
}

std::string TextOfKeys(const std::vector<ArrivedKey>& keys) {
    std::string text;
    for (const auto& key : keys) {
        if (key.up) continue;
        if (key.vk == 0x08) {
            if (!text.empty()) text.pop_back();
        } else if (key.character != 0) {
            text += key.character;
        }
    }
    return text;
}

std::uint32_t ScanCodeFor(std::uint32_t vk) {
    // Set-1 scan codes of a US keyboard, as MapVirtualKey answers them.
    static constexpr char kLetterRows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
    if (vk >= 'A' && vk <= 'Z') {
        const char* at =
            static_cast<const char*>(std::memchr(kLetterRows, static_cast<int>(vk), sizeof kLetterRows));
        return static_cast<std::uint32_t>(0x10 + (at - kLetterRows));
    }
    if (vk >= '1' && vk <= '9') return 0x02 + (vk - '1');
    if (vk == '0') return 0x0B;
    if (vk >= 0x70 && vk <= 0x79) return 0x3B + (vk - 0x70);  // F1..F10
    struct Code {
        std::uint32_t vk, scan;
    };
    static constexpr Code kCodes[] = {
        {0x1B, 0x01}, {0x08, 0x0E}, {0x09, 0x0F}, {0x0D, 0x1C}, {0x11, 0x1D}, {0x10, 0x2A}, {0xA0, 0x2A},
        {0xA1, 0x36}, {0x12, 0x38}, {0x20, 0x39}, {0x14, 0x3A}, {0x90, 0x45}, {0x91, 0x46}, {0x24, 0x47},
        {0x26, 0x48}, {0x21, 0x49}, {0x25, 0x4B}, {0x27, 0x4D}, {0x23, 0x4F}, {0x28, 0x50}, {0x22, 0x51},
        {0x2D, 0x52}, {0x2E, 0x53}, {0x7A, 0x57}, {0x7B, 0x58}, {0x5B, 0x5B}, {0xBA, 0x27}, {0xBB, 0x0D},
        {0xBC, 0x33}, {0xBD, 0x0C}, {0xBE, 0x34}, {0xBF, 0x35}, {0xC0, 0x29}, {0xDB, 0x1A}, {0xDC, 0x2B},
        {0xDD, 0x1B}, {0xDE, 0x28},
    };
    for (const auto& code : kCodes)
        if (code.vk == vk) return code.scan;
    return 0;
}

}  // namespace dexlane::sim
