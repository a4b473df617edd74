#include "platform/sim/sim_windows.h"

#include <algorithm>
#include <functional>
#include <set>

#include "platform/windows1252.h"

namespace dexlane::sim {

namespace {

Rect Offset(Rect rect, std::int32_t dx, std::int32_t dy) {
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// Where Windows parks a minimized top-level window.
constexpr Rect kMinimizedRect{-32000, -32000, -31840, -31972};

}  // namespace

WindowHandle SimWindows::Create(const WindowSpec& details, WindowHandle parent) {
    WindowHandle handle = reuseNext_;
    reuseNext_ = 0;
    if (handle == 0 || Alive(handle)) {
        handle = nextHandle_;
        nextHandle_ += 0x10;
    }
    SimWindow window{details, parent, details.rect, {}};
    if (!details.unicodeCaption.empty()) window.details.caption = EncodeWindows1252Lossy(details.unicodeCaption);
    if (parent != 0) {
        window.details.owner = 0;
        window.details.minimized = window.details.maximized = false;
        Find(parent)->children.push_back(handle);
        windows_.emplace(handle, std::move(window));
    } else {
        windows_.emplace(handle, std::move(window));
        PlaceOnTopOfBand(handle);
    }
    return handle;
}

std::vector<WindowHandle> SimWindows::Destroy(WindowHandle handle) {
    std::vector<WindowHandle> doomed;
    std::set<WindowHandle> seen;  // owners may form a cycle
    const std::function<void(WindowHandle)> collect = [&](WindowHandle window) {
        if (!Alive(window) || !seen.insert(window).second) return;
        for (const auto child : Find(window)->children) collect(child);
        for (const auto& [other, state] : windows_)
            if (state.details.owner == window) collect(other);
        doomed.push_back(window);  // after its children and owned windows
    };
    collect(handle);
    for (const auto window : doomed) {
        if (const WindowHandle parent = Find(window)->parent; Alive(parent)) {
            auto& siblings = Find(parent)->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
        }
        zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), window), zOrder_.end());
        windows_.erase(window);
        if (foreground_ == window) foreground_ = 0;
    }
    return doomed;
}

const SimWindow* SimWindows::Find(WindowHandle window) const {
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

SimWindow* SimWindows::Find(WindowHandle window) {
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

int SimWindows::Band(WindowHandle topLevel) const {
    const SimWindow& window = *Find(topLevel);
    return window.details.topmost ? 0 : window.details.bottomMost ? 2 : 1;
}

void SimWindows::PlaceOnTopOfBand(WindowHandle topLevel) {
    const int band = Band(topLevel);
    const auto at =
        std::find_if(zOrder_.begin(), zOrder_.end(), [&](WindowHandle other) { return Band(other) >= band; });
    zOrder_.insert(at, topLevel);
}

void SimWindows::Raise(WindowHandle topLevel) {
    const auto it = std::find(zOrder_.begin(), zOrder_.end(), topLevel);
    if (it == zOrder_.end()) return;
    zOrder_.erase(it);
    PlaceOnTopOfBand(topLevel);
}

WindowHandle SimWindows::Root(WindowHandle window) const {
    const SimWindow* state = Find(window);
    if (state == nullptr) return 0;
    while (state->parent != 0) {
        window = state->parent;
        state = Find(window);
    }
    return window;
}

WindowHandle SimWindows::AtPoint(Point pt) const {
    for (const auto handle : zOrder_) {
        const SimWindow& window = *Find(handle);
        if (!window.details.visible || window.details.minimized || !window.details.rect.Contains(pt)) continue;
        return DeepestAt(handle, pt);
    }
    return 0;
}

WindowHandle SimWindows::DeepestAt(WindowHandle handle, Point pt) const {
    const SimWindow& window = *Find(handle);
    for (auto it = window.children.rbegin(); it != window.children.rend(); ++it) {
        const SimWindow& child = *Find(*it);
        if (child.details.visible && child.details.rect.Contains(pt)) return DeepestAt(*it, pt);
    }
    return handle;
}

WindowHandle SimWindows::TopmostActivatable(WindowHandle skip) const {
    for (const auto handle : zOrder_) {
        const SimWindow& window = *Find(handle);
        if (handle != skip && window.details.visible && !window.details.minimized) return handle;
    }
    return 0;
}

void SimWindows::Move(WindowHandle handle, Rect rect) {
    SimWindow* window = Find(handle);
    if (window == nullptr) return;
    const std::int32_t dx = rect.left - window->details.rect.left;
    const std::int32_t dy = rect.top - window->details.rect.top;
    window->details.rect = rect;
    for (const auto child : window->children) {
        Move(child, Offset(Find(child)->details.rect, dx, dy));
    }
}

Rect SimWindows::CurrentRect(WindowHandle handle) const {
    const SimWindow* window = Find(handle);
    if (window == nullptr) return {};
    return window->details.minimized ? kMinimizedRect : window->details.rect;
}

}  // namespace dexlane::sim
