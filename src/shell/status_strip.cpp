#include "shell/status_strip.h"

namespace dexlane {

namespace {
constexpr ui::Colour kLightYellow{255, 255, 192};
}

StatusStrip::StatusStrip(ui::Toolkit& toolkit)
    : ui::Form(toolkit, "StatusStrip", "", kWidth, kHeight),
      statusText(*this, "statusText", {0, 0, kWidth, kHeight}, "") {
    SetBorder(ui::BorderStyle::None, false, false, false);
    SetShowsInTaskbar(false);
    SetBackColour(kLightYellow);
    statusText.SetBorder(true);
    statusText.SetBackColour(kLightYellow);
}

}  // namespace dexlane
