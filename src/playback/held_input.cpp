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

void HeldInput::KeySent(std::uint16_t virtualKey, std::uint16_t scanCode, std::uint32_t flags) {
    if (virtualKey >= kKeyCount) return;
    const bool released = (flags & keyeventf::KeyUp) != 0;
    keys_.set(virtualKey, !released);
    scanCodes_[virtualKey] = scanCode;
    extended_.set(virtualKey, (flags & keyeventf::ExtendedKey) != 0);
}

void HeldInput::MouseSent(std::uint32_t buttonFlags) {
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        if (buttonFlags == kButtons[i].down) buttons_.set(i);
        if (buttonFlags == kButtons[i].up) buttons_.reset(i);
    }
}

void HeldInput::XButtonSent(std::uint32_t flags, std::uint32_t button) {
    if (button < 1 || button > xButtons_.size()) return;
    if (flags == mouseeventf::XDown) xButtons_.set(button - 1);
    if (flags == mouseeventf::XUp) xButtons_.reset(button - 1);
}

void HeldInput::ReleaseAll(Desktop& desktop) {
    for (std::size_t key = 0; key < kKeyCount; ++key) {
        if (!keys_.test(key)) continue;
        const std::uint32_t extended = extended_.test(key) ? keyeventf::ExtendedKey : 0;
        desktop.SendKeyboardInput(static_cast<std::uint16_t>(key), scanCodes_[key], keyeventf::KeyUp | extended);
    }
    if (buttons_.any()) {
        const Point cursor = desktop.CursorPosition();
        for (std::size_t i = 0; i < kButtons.size(); ++i) {
            if (buttons_.test(i)) desktop.LegacyMouseEvent(kButtons[i].up, cursor.x, cursor.y);
        }
    }
    for (std::size_t i = 0; i < xButtons_.size(); ++i) {
        if (xButtons_.test(i)) desktop.MouseDataEvent(mouseeventf::XUp, static_cast<std::uint32_t>(i + 1));
    }
    keys_.reset();
    buttons_.reset();
    xButtons_.reset();
}

}  // namespace dexlane
