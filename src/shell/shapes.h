// Shapes: the status window in the bottom-right corner of the work area, the
// rounded corners of the main windows' picture buttons, the translucency of
// the Aqua window, and the narrower main windows (without the Schedule
// button) on Windows versions before 5.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/desktop.h"
#include "platform/ui.h"
#include "shell/form11.h"
#include "shell/main_window.h"

namespace dexlane {

inline constexpr const char* kSettingUpText = "Setting up the Workspace. Keep ESC key pressed to abort";
inline constexpr const char* kSuccessText = "         Your Workspace has been successfully setup";

// How a button's rounded region follows from its size: the region runs from
// pixel (1, 1) to ((W - insetRight) / tpx, (H - insetBottom) / tpy), W and H
// in twips, with corners of corner x corner pixels.
struct RegionRule {
    std::int32_t insetRight;
    std::int32_t insetBottom;
    std::int32_t corner;
};

namespace region_rules {
inline constexpr RegionRule kClassicSchedule{4, 15, 20};
inline constexpr RegionRule kClassicBigButton{8, 15, 30};  // NewButton, OpenButton, CloseButton
inline constexpr RegionRule kAquaSchedule{4, 15, 25};
inline constexpr RegionRule kAquaBigButton{8, 15, 25};
inline constexpr RegionRule kStopButtonAqua{10, 15, 25};  // the button first resized to 705 x 535
inline constexpr RegionRule kStopButtonClassic{10, 25, 30};
}  // namespace region_rules

// The region of a control of widthTwips x heightTwips under rule.
ui::RoundedRegion ButtonRegion(std::int32_t widthTwips, std::int32_t heightTwips, const RegionRule& rule,
                               std::int32_t twipsPerPixelX, std::int32_t twipsPerPixelY);

class Shapes {
public:
    static constexpr std::uint8_t kAquaAlpha = 229;
    static constexpr std::int32_t kNarrowingMargin = 85;  // twips besides the Schedule button

    Shapes(Desktop& desktop, ui::Toolkit& toolkit);

    void ShowSettingUpStatus();
    void ShowSuccessStatus();
    void HideStatusWindow();
    void PlaceStatusWindow();
    // The desktop's work area: left, top, width, height, in twips or pixels.
    ui::TwipsRect GetWorkArea(bool twips);
    // The status window while it is shown, else nullptr.
    Form11* StatusWindow() const { return statusWindow_.get(); }

    void ShapeMainWindows(MainWindow& classic, MainWindow& aqua);
    void MakeWindowTranslucent(ui::Form& window);
    // Gives the button its region under rule, from its current size.
    void ShapeButton(ui::Button& button, const RegionRule& rule);
    std::uint32_t GetWindowsMajorVersion();

private:
    void ShowStatus(const char* text);
    void Narrow(MainWindow& window);
    void RoundButtons(MainWindow& window);

    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    std::unique_ptr<Form11> statusWindow_;
};

}  // namespace dexlane
