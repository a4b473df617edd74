// Form11: the status strip, a borderless light-yellow window that names what
// a playback is doing. Shapes creates it to show it and destroys it to hide it.
#pragma once

#include "platform/ui.h"

namespace dexlane {

class Form11 : public ui::Form {
public:
    static constexpr std::int32_t kWidth = 4335, kHeight = 375;

    explicit Form11(ui::Toolkit& toolkit);

    ui::Label Label1;
};

}  // namespace dexlane
