// Hand-made workspace bytes for the tests, built independently of the writers
// so that a mistake shared by writer and reader cannot hide.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace dexlane::testbytes {

inline std::string Long(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
            static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
}

inline std::string Short(std::int16_t value) {
    const auto u = static_cast<std::uint16_t>(value);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF)};
}

inline std::string Longs(std::initializer_list<std::int32_t> values) {
    std::string out;
    for (const auto v : values) out += Long(v);
    return out;
}

inline std::string Header() {
    return Longs({-100, 3});
}

inline std::string Window(std::int32_t counter, std::string_view caption, std::string_view className,
                          std::int32_t left = 10, std::int32_t top = 20, std::int32_t height = 300,
                          std::int32_t width = 400) {
    return Longs({200, counter, static_cast<std::int32_t>(caption.size())}) + std::string(caption) +
           Long(static_cast<std::int32_t>(className.size())) + std::string(className) +
           Longs({left, top, height, width, 0, 0});
}

inline std::string LockKeys(bool caps, bool num) {
    return Longs({250, caps ? 1 : 0, num ? 1 : 0});
}

inline std::string Mouse(std::int32_t window, std::int32_t x, std::int32_t y, std::int32_t left,
                         std::int32_t delta) {
    return Long(300) + Short(1) + Longs({window, x, y, left, 0, 0, delta});
}

inline std::string Key(std::int32_t window, std::int32_t keyCode, std::int32_t keyUp, std::int32_t delta) {
    return Long(300) + Short(2) + Longs({window, keyCode, keyUp, 0, delta});
}

inline std::string Password(std::string_view scrambled) {
    return Longs({100, static_cast<std::int32_t>(scrambled.size())}) + std::string(scrambled);
}

// RecordKind 400, with its size in front and at its end.
struct ScreenMonitor {
    std::int32_t left, top, right, bottom, workLeft, workTop, workRight, workBottom, dpi;
    bool primary;
};
struct ScreenWindow {
    std::int32_t counter;
    std::string_view caption, className;
    std::int32_t clientLeft, clientTop, clientRight, clientBottom;
    std::string_view program;
};

inline std::string Text(std::string_view text) {
    return Long(static_cast<std::int32_t>(text.size())) + std::string(text);
}

inline std::string Screens(std::initializer_list<ScreenMonitor> monitors, std::initializer_list<ScreenWindow> windows) {
    std::string body = Long(static_cast<std::int32_t>(monitors.size()));
    for (const ScreenMonitor& m : monitors) {
        body += Longs({m.left, m.top, m.right, m.bottom, m.workLeft, m.workTop, m.workRight, m.workBottom, m.dpi,
                       m.primary ? 1 : 0});
    }
    body += Long(static_cast<std::int32_t>(windows.size()));
    for (const ScreenWindow& w : windows) {
        body += Long(w.counter) + Text(w.caption) + Text(w.className) +
                Longs({w.clientLeft, w.clientTop, w.clientRight, w.clientBottom}) + Text(w.program);
    }
    const auto size = static_cast<std::int32_t>(4 + 4 + body.size() + 4);
    return Long(400) + Long(size) + body + Long(size);
}

}  // namespace dexlane::testbytes
