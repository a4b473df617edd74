#include "shell/form11.h"

namespace dexlane {

namespace {
constexpr ui::Colour kLightYellow{255, 255, 192};
}

Form11::Form11(ui::Toolkit& toolkit)
    : ui::Form(toolkit, "Form11", "", kWidth, kHeight), Label1(*this, "Label1", {0, 0, kWidth, kHeight}, "") {
    SetBorder(ui::BorderStyle::None, false, false, false);
    SetShowsInTaskbar(false);
    SetBackColour(kLightYellow);
    Label1.SetBorder(true);
    Label1.SetBackColour(kLightYellow);
}

}  // namespace dexlane
