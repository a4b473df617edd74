#include "playback/window_table.h"

#include "playback/screen_placement.h"

namespace dexlane {

Rect WindowTableEntry::RecordedRect() const {
    return RecordedWindowRect(LeftX, TopY, Width, Height);
}

void WindowTable::Load(const WindowRecord& record) {
    ++PlayTimeWindowCount;
    WindowTableEntry& entry = Entry(PlayTimeWindowCount);
    // A handle left by an earlier playback names no window of this one; keeping
    // it would let the close command post to a window this playback never matched.
    entry.TopLevelWindowHandle = 0;
    entry.WindowCounter = record.WindowCounter;
    entry.WindowCaption = record.WindowCaption;
    entry.WindowCaptionLength = static_cast<std::int32_t>(record.WindowCaption.size());
    entry.WindowClassName = record.WindowClass;
    entry.WindowClassNameLength = static_cast<std::int32_t>(record.WindowClass.size());
    entry.LeftX = record.LeftX;
    entry.TopY = record.TopY;
    entry.Height = record.Height;
    entry.Width = record.Width;
    entry.WindowCreated = record.WindowCreated;
    entry.WindowCaptionAdded = record.WindowCaptionAdded;
    entry.WindowHandleAssigned = false;
    entry.WindowPlaced = false;
    entry.PlacedRect.reset();
}

bool WindowTable::IsHandleAssigned(WindowHandle window) const {
    for (std::int32_t id = 1; id <= PlayTimeWindowCount; ++id) {
        const WindowTableEntry& entry = Entry(id);
        if (entry.WindowHandleAssigned && entry.TopLevelWindowHandle == window) return true;
    }
    return false;
}

void WindowTable::ClearMatchFlags() {
    for (std::int32_t id = 1; id <= PlayTimeWindowCount; ++id) {
        Entry(id).WindowHandleAssigned = false;
        Entry(id).WindowPlaced = false;
        Entry(id).PlacedRect.reset();
    }
}

}  // namespace dexlane
