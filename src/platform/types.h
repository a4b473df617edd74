// Portable values that cross the operating-system seam. Nothing here depends on
// <windows.h>; the constants carry the values Windows gives them so that the
// Win32 backend can pass them straight through.
#pragma once

#include <cstdint>
#include <string>

namespace dexlane {

using WindowHandle = std::uint64_t;  // 0 means "no window"
using ProcessId = std::uint32_t;
using HookHandle = std::uint64_t;  // 0 means "not installed"
using Tick = std::uint32_t;        // GetTickCount milliseconds; wraps after 49.7 days

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    // As Windows' PtInRect: the right and bottom edges lie outside.
    bool Contains(Point pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// One display monitor, in screen pixels: its whole rectangle, the part of it
// that windows may use (without taskbars), its DPI (96 is 100 %), and whether
// it is the primary monitor, whose top-left corner is the screen's origin.
struct Monitor {
    Rect rect;
    Rect workArea;
    std::int32_t dpi = 96;
    bool primary = false;
    friend bool operator==(const Monitor&, const Monitor&) = default;
};

// Milliseconds from `earlier` to `later` on the wrapping tick counter.
inline std::uint32_t TicksBetween(Tick earlier, Tick later) {
    return later - earlier;
}

namespace vk {
constexpr std::uint32_t Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
                        Capital = 0x14, Escape = 0x1B, Space = 0x20, End = 0x23, Home = 0x24, Left = 0x25,
                        Up = 0x26, Right = 0x27, Down = 0x28, LWin = 0x5B, NumLock = 0x90, LButton = 0x01,
                        RButton = 0x02, MButton = 0x04, F4 = 0x73;
}  // namespace vk

// Window messages a low-level mouse hook reports, and the system command message.
namespace wm {
constexpr std::uint32_t MouseMove = 0x200, LButtonDown = 0x201, LButtonUp = 0x202, RButtonDown = 0x204,
                        RButtonUp = 0x205, MButtonDown = 0x207, MButtonUp = 0x208, MouseWheel = 0x20A,
                        XButtonDown = 0x20B, XButtonUp = 0x20C, MouseHWheel = 0x20E, SysCommand = 0x112;
}  // namespace wm

namespace sc {
constexpr std::uint32_t Minimize = 0xF020, Maximize = 0xF030, Close = 0xF060, Restore = 0xF120;
}  // namespace sc

constexpr std::int32_t kHookAction = 0;  // HC_ACTION

namespace llkhf {  // flags of a low-level keyboard hook event
constexpr std::uint32_t Injected = 0x10, Up = 0x80;
}
namespace llmhf {  // flags of a low-level mouse hook event
constexpr std::uint32_t Injected = 0x01;
}

namespace keyeventf {
constexpr std::uint32_t ExtendedKey = 0x1, KeyUp = 0x2;
}

namespace mouseeventf {
constexpr std::uint32_t Move = 0x1, LeftDown = 0x2, LeftUp = 0x4, RightDown = 0x8, RightUp = 0x10,
                        MiddleDown = 0x20, MiddleUp = 0x40, XDown = 0x80, XUp = 0x100, Wheel = 0x800,
                        HorizontalWheel = 0x1000, Absolute = 0x8000;
}

namespace sm {  // GetSystemMetrics indices
constexpr std::int32_t CxScreen = 0, CyScreen = 1, CyCaption = 4, SwapButton = 23, CxSizeFrame = 32;
}

constexpr std::uint32_t kPlatformWin32Nt = 2;  // VER_PLATFORM_WIN32_NT

struct OsVersion {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
    std::uint32_t platformId = 0;
};

// How a wait for the start-up lock ended (Desktop::LockStartUp).
enum class StartUpTurn {
    Taken,       // this copy holds it
    NewerStart,  // a copy started after this one is to stay: this one need not start
    TimedOut,    // another copy held it all the while
};

// A top-level window as the backend saw it when an input arrived, before the
// input could change it: a click may retitle its window, or close it.
struct SeenWindow {
    WindowHandle root = 0;         // GetAncestor(GA_ROOT); 0 when the input reached no window
    std::string className;         // in the ANSI code page, at most 99 characters
    std::string caption;           // in the ANSI code page
    std::string unicodeClassName;  // the two texts as the wide functions give them, in UTF-8
    std::string unicodeCaption;
    Rect rect;
};

// What a low-level mouse hook sees of one input, plus what the backend read off
// the desktop at that very moment (the window under the pointer and its root,
// for a button or wheel action only: a move concerns no window), so that the
// core identifies the window as it was when the input happened.
struct MouseHookEvent {
    std::int32_t code = kHookAction;
    std::uint32_t message = 0;  // wm::MouseMove, wm::LButtonDown, ...
    Point pt;
    std::uint32_t mouseData = 0;
    std::uint32_t flags = 0;  // llmhf::
    Tick time = 0;            // tick count when the input happened
    // The system's time stamp of the input, which travels with it: input that
    // a busy program passes on late still bears the moment it was made.
    Tick systemTime = 0;
    WindowHandle windowAtPoint = 0;  // 0 for a move
    SeenWindow seen;                 // the root of windowAtPoint
};

struct KeyboardHookEvent {
    std::int32_t code = kHookAction;
    std::uint32_t vkCode = 0;
    std::uint32_t scanCode = 0;
    std::uint32_t flags = 0;  // llkhf::
    Tick time = 0;            // tick count when the input happened
    Tick systemTime = 0;      // the system's time stamp of the input, as for the mouse
    WindowHandle foregroundWindow = 0;
    SeenWindow seen;  // the root of foregroundWindow
};

}  // namespace dexlane
