// The playback's table of recorded windows and the live windows matched to
// them. It lives as long as the program: the close command works on what the
// last playback left in it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/types.h"
#include "workspace/workspace_records.h"

namespace dexlane {

struct WindowTableEntry {
    WindowHandle TopLevelWindowHandle = 0;  // the live window matched to the entry
    std::int32_t WindowCounter = 0;
    std::string WindowClassName;
    std::int32_t WindowClassNameLength = 0;
    std::string WindowCaption;
    std::int32_t WindowCaptionLength = 0;
    std::int32_t LeftX = 0;
    std::int32_t TopY = 0;
    std::int32_t Height = 0;  // may be stored negative; its magnitude is used
    std::int32_t Width = 0;
    bool WindowCreated = false;
    bool WindowCaptionAdded = false;
    bool WindowHandleAssigned = false;  // matched in this playback
    bool WindowPlaced = false;          // moved to its recorded place in this playback
    // Where the playback put the window, and where its frame left its client
    // area there: the recorded points in it follow it there.
    std::optional<Rect> PlacedRect;
    Rect PlacedClientArea;

    bool IsBrowser() const { return WindowClassName == "IEFrame"; }
    Rect RecordedRect() const;
};

class WindowTable {
public:
    static constexpr std::int32_t kCapacity = kMaxWindowRecords;

    // Entry by WindowId, 1-based. Only ids for which IsLoaded holds are valid.
    WindowTableEntry& Entry(std::int32_t windowId) { return PlayTimeWindowsArray[Index(windowId)]; }
    const WindowTableEntry& Entry(std::int32_t windowId) const {
        return PlayTimeWindowsArray[Index(windowId)];
    }
    bool IsLoaded(std::int32_t windowId) const { return windowId >= 1 && windowId <= PlayTimeWindowCount; }
    bool IsFull() const { return PlayTimeWindowCount >= kCapacity; }

    // Loads a window record into the next entry; the caller checks IsFull first.
    void Load(const WindowRecord& record);
    // True when a loaded entry holds `window` as its match of this playback.
    bool IsHandleAssigned(WindowHandle window) const;
    // After a playback: the matches end, the handles stay for the close command.
    void ClearMatchFlags();

    std::array<WindowTableEntry, kCapacity> PlayTimeWindowsArray{};
    std::int32_t PlayTimeWindowCount = 0;

private:
    static std::size_t Index(std::int32_t windowId) { return static_cast<std::size_t>(windowId - 1); }
};

}  // namespace dexlane
