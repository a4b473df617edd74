// The status window: the strip in the bottom-right corner of the work area
// that shows the setting-up text while a playback runs and the success text
// after it.
#pragma once

#include <memory>

#include "platform/desktop.h"
#include "platform/ui.h"
#include "shell/status_strip.h"

namespace dexlane {

inline constexpr const char* kSettingUpText = "Setting up the Workspace. Keep ESC key pressed to abort";
inline constexpr const char* kSuccessText = "         Your Workspace has been successfully setup";

class StatusWindow {
public:
    StatusWindow(Desktop& desktop, ui::Toolkit& toolkit);

    void ShowSettingUpStatus();
    void ShowSuccessStatus();
    // A playback that repeats: which run of how many is under way.
    void ShowRunStatus(std::int32_t run, std::int32_t runs);
    void HideStatusWindow();
    void PlaceStatusWindow();
    // Moves the strip to another corner of the work area when it lies at the
    // point (screen pixels), so that it never takes a click of a playback.
    void KeepClearOf(Point point);
    // The desktop's work area: left, top, width, height, in twips or pixels.
    ui::TwipsRect GetWorkArea(bool twips);
    // The strip while it is shown, else nullptr.
    StatusStrip* Strip() const { return strip_.get(); }

private:
    void ShowStatus(const std::string& text);
    // Puts the strip into a corner of the work area: 0 bottom right (its
    // place), 1 bottom left, 2 top right, 3 top left.
    void PlaceInCorner(int corner);

    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    std::unique_ptr<StatusStrip> strip_;
};

}  // namespace dexlane
