// The simulated window manager's table: top-level windows in Z order, their
// children, owners, states and rectangles (screen pixels, children included).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/types.h"

namespace dexlane::sim {

struct WindowSpec {
    std::string caption{};  // braces: designated initializers may leave it out without a warning
    // A caption with characters that the ANSI code page lacks, in UTF-8, as the
    // wide functions give it; the window's ANSI caption is then this text with
    // "?" for each of them. Empty: the ANSI caption is the whole text.
    std::string unicodeCaption{};
    std::string className = "SimWindow";
    Rect rect{100, 100, 740, 580};  // screen pixels (children too), before any maximizing
    ProcessId process = 0;          // 0: the shell's process
    WindowHandle owner = 0;         // owner of a top-level window (GetParent answers it)
    bool visible = true;
    bool minimized = false;
    bool maximized = false;
    bool refusesToClose = false;  // a posted or sent SC_CLOSE is ignored
    bool exitsOnClose = false;    // closing it by SC_CLOSE ends its process, as a one-window program does
    bool takesForeground = true;  // a new visible top-level window becomes the foreground
    bool topmost = false;         // stays above the other top-level windows
    bool bottomMost = false;      // stays below them (the desktop window)
};

struct SimWindow {
    WindowSpec details;
    WindowHandle parent = 0;
    Rect normalRect;                     // the rectangle to restore a maximized window to
    std::vector<WindowHandle> children;  // bottom first
};

class SimWindows {
public:
    WindowHandle Create(const WindowSpec& details, WindowHandle parent);
    void ReuseHandleNext(WindowHandle deadWindow) { reuseNext_ = deadWindow; }
    // Destroys the window, its children and its owned windows; returns the
    // handles destroyed, the window itself last.
    std::vector<WindowHandle> Destroy(WindowHandle window);

    const SimWindow* Find(WindowHandle window) const;
    SimWindow* Find(WindowHandle window);
    bool Alive(WindowHandle window) const { return Find(window) != nullptr; }

    const std::vector<WindowHandle>& ZOrder() const { return zOrder_; }  // top first
    // Puts a top-level window on top of its band (topmost, normal, bottom-most).
    void Raise(WindowHandle topLevel);
    WindowHandle Root(WindowHandle window) const;
    WindowHandle AtPoint(Point pt) const;
    // The first visible, not minimized top-level window in Z order, skipping one.
    WindowHandle TopmostActivatable(WindowHandle skip) const;

    WindowHandle Foreground() const { return foreground_; }
    void SetForeground(WindowHandle topLevel) { foreground_ = topLevel; }

    // Places the window on the screen; its children move with it. The
    // rectangle to restore to is left alone.
    void Move(WindowHandle window, Rect rect);
    // The rectangle GetWindowRect answers: a minimized window is parked off screen.
    Rect CurrentRect(WindowHandle window) const;

private:
    int Band(WindowHandle topLevel) const;  // 0 topmost, 1 normal, 2 bottom-most
    void PlaceOnTopOfBand(WindowHandle topLevel);
    WindowHandle DeepestAt(WindowHandle window, Point pt) const;

    std::map<WindowHandle, SimWindow> windows_;
    std::vector<WindowHandle> zOrder_;
    WindowHandle foreground_ = 0;
    WindowHandle nextHandle_ = 0x10;
    WindowHandle reuseNext_ = 0;
};

}  // namespace dexlane::sim
