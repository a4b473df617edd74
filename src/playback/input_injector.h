// Turns one recorded keyboard or mouse event into synthetic input, and holds
// the waits a playback makes while an Internet Explorer window loads a page.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/desktop.h"
#include "playback/playback_session.h"
#include "playback/window_table.h"
#include "workspace/workspace_records.h"

namespace dexlane {

class InputInjector {
public:
    static constexpr std::uint32_t kBrowserPageTimeoutMs = 120000;
    static constexpr std::uint32_t kBrowserInputPauseMs = 2000;

    InputInjector(Desktop& desktop, const WindowTable& windows, PlaybackSession& session);

    void InjectKey(std::int32_t KeyCode, std::int32_t KeyUp, std::int32_t KeyExtra, bool inBrowser);
    void InjectMouse(std::int32_t X, std::int32_t Y, std::int32_t LeftButton, std::int32_t MiddleButton,
                     std::int32_t RightButton, bool inBrowser);
    // A wheel turn by Amount, or X button Amount (1 or 2) pressed or released, at X, Y.
    void InjectPointer(std::int32_t X, std::int32_t Y, PointerAction action, std::int32_t Amount);
    // Waits while the browser window h of entry WindowId is loading a page.
    void WaitForBrowserPage(WindowHandle h, std::int32_t WindowId);
    bool IsBrowserForeground();

    // Non-zero when the left and right buttons are swapped; read by the driver
    // at the start of every playback.
    std::int32_t MouseButtonsSwapped = 0;

private:
    // Moves the pointer to X, Y unless it is there already.
    void PlacePointer(std::int32_t X, std::int32_t Y);
    // The mouse_event flags for the event's one button action, 0 for none.
    std::uint32_t ButtonAction(std::int32_t LeftButton, std::int32_t MiddleButton,
                               std::int32_t RightButton) const;
    // The fixed pause after an Enter or a left click in a browser.
    void PauseForBrowser();
    // Polls one ShellWindows item; false when the whole wait is over.
    bool WaitWhileBusy(ShellWindowList& shellWindows, std::size_t item);
    // The system dropped input aimed at window: without it the rest of the
    // playback would run blind, and end as if it had succeeded.
    void StopForBlockedInput(WindowHandle window);

    Desktop& desktop_;
    const WindowTable& windows_;
    PlaybackSession& session_;
    // Where the last input went that the system took: the keys still held are
    // released there, as the blocking window would drop the releases too.
    WindowHandle lastInputTarget_ = 0;
    // Where the pointer was last put. Asking the system where the pointer is
    // costs a round trip to the display under Wine, so it is asked only when
    // the pointer may already be at the point: a click after its move, or the
    // first input.
    std::optional<Point> lastPlaced_;
};

}  // namespace dexlane
