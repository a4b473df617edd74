#include "playback/held_input.h"

#include <array>

namespace dexlane {

namespace {

struct ButtonFlags {
    std::uint32_t down;
    std::uint32_t up;
};

constexpr std::array<ButtonFlags, 3> kButtons{{
    {mouseeventf::LeftDown, mouseeventf::LeftUp},
    {mouseeventf::RightDown, mouseeventf::RightUp},
    {mouseeventf::MiddleDown, mouseeventf::MiddleUp},
}};

}  // namespace

void HeldInput::KeySent(std::uint16_t virtualKey, bool released) {
    if (virtualKey >= kKeyCount) return;
    keys_.set(virtualKey, !released);
}

void HeldInput::MouseSent(std::uint32_t buttonFlags) {
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        if (buttonFlags == kButtons[i].down) buttons_.set(i);
        if (buttonFlags == kButtons[i].up) buttons_.reset(i);
    }
}

void HeldInput::ReleaseAll(Desktop& desktop) {
    for (std::size_t key = 0; key < kKeyCount; ++key) {
        if (!keys_.test(key)) continue;
        const auto virtualKey = static_cast<std::uint16_t>(key);
        desktop.SendKeyboardInput(virtualKey, static_cast<std::uint16_t>(desktop.ScanCodeOf(virtualKey)),
                                  keyeventf::KeyUp);
    }
    const Point cursor = desktop.CursorPosition();
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        if (buttons_.test(i)) desktop.LegacyMouseEvent(kButtons[i].up, cursor.x, cursor.y);
    }
    keys_.reset();
    buttons_.reset();
}

}  // namespace dexlane
