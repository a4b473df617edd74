#include "platform/button_region.h"

#include <cmath>

namespace dexlane {

namespace {

// To the nearest whole pixel, a half going to the even neighbour.
std::int32_t RoundedQuotient(std::int32_t twips, std::int32_t twipsPerPixel) {
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(twips) / twipsPerPixel));
}

}  // namespace

ui::RoundedRegion ButtonRegion(std::int32_t widthTwips, std::int32_t heightTwips, const RegionRule& rule,
                               std::int32_t twipsPerPixelX, std::int32_t twipsPerPixelY) {
    return {1,
            1,
            RoundedQuotient(widthTwips - rule.insetRight, twipsPerPixelX),
            RoundedQuotient(heightTwips - rule.insetBottom, twipsPerPixelY),
            rule.corner,
            rule.corner};
}

}  // namespace dexlane
