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
    std::string caption;
    std::string className = "SimWindow";
    Rect rect{100, 100, 740, 580};  // screen pixels, for children too
    ProcessId process = 0;          // 0: the shell's process
    WindowHandle owner = 0;         // owner of a top-level window (GetParent answers it)
    bool visible = true;
    bool minimized = false;
    bool maximized = false;
    bool refusesToClose = false;    // a posted or sent SC_CLOSE is ignored
    bool takesForeground = true;    // a new visible top-level window becomes the foreground
};

struct SimWindow {
    WindowSpec spec;
    WindowHandle parent = 0;
    Rect normalRect;                       // the rectangle to restore to
    std::vector<WindowHandle> children;    // bottom first
};

class SimWindows {
public:
    WindowHandle Create(const WindowSpec& spec, WindowHandle parent);
    // Destroys the window, its children and its owned windows; returns the
    // handles destroyed, the window itself last.
    std::vector<WindowHandle> Destroy(WindowHandle window);

    const SimWindow* Find(WindowHandle window) const;
    SimWindow* Find(WindowHandle window);
    bool Alive(WindowHandle window) const { return Find(window) != nullptr; }

    const std::vector<WindowHandle>& ZOrder() const { return zOrder_; }  // top first
    void Raise(WindowHandle topLevel);
    WindowHandle Root(WindowHandle window) const;
    WindowHandle AtPoint(Point pt) const;
    // The first visible, not minimized top-level window in Z order, skipping one.
    WindowHandle TopmostActivatable(WindowHandle skip) const;

    WindowHandle Foreground() const { return foreground_; }
    void SetForeground(WindowHandle topLevel) { foreground_ = topLevel; }

    void Move(WindowHandle window, Rect rect);  // children follow a moved window
    Rect CurrentRect(WindowHandle window, Rect workArea) const;

private:
    WindowHandle DeepestAt(WindowHandle window, Point pt) const;

    std::map<WindowHandle, SimWindow> windows_;
    std::vector<WindowHandle> zOrder_;
    WindowHandle foreground_ = 0;
    WindowHandle nextHandle_ = 0x10;
};

}  // namespace dexlane::sim
