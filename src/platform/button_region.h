// The rounded regions of the program's picture buttons: how a button's region
// follows from its size in twips and the screen's twips per pixel.
#pragma once

#include <cstdint>

#include "platform/ui.h"

namespace dexlane {

// The region runs from pixel (1, 1) to ((W - insetRight) / tpx,
// (H - insetBottom) / tpy), W and H in twips, with corners of corner x corner
// pixels.
struct RegionRule {
    std::int32_t insetRight;
    std::int32_t insetBottom;
    std::int32_t corner;
};

namespace region_rules {
inline constexpr RegionRule kClassicSchedule{4, 15, 20};
inline constexpr RegionRule kClassicBigButton{8, 15, 30};  // newButton, openButton, closeButton
inline constexpr RegionRule kAquaSchedule{4, 15, 25};
inline constexpr RegionRule kAquaBigButton{8, 15, 25};
inline constexpr RegionRule kStopButtonAqua{10, 15, 25};  // the button first resized to 705 x 535
inline constexpr RegionRule kStopButtonClassic{10, 25, 30};
}  // namespace region_rules

// The region of a control of widthTwips x heightTwips under rule.
ui::RoundedRegion ButtonRegion(std::int32_t widthTwips, std::int32_t heightTwips, const RegionRule& rule,
                               std::int32_t twipsPerPixelX, std::int32_t twipsPerPixelY);

}  // namespace dexlane
