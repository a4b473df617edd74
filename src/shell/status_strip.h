// The status strip: a borderless light-yellow window that names what a
// playback is doing. StatusWindow creates it to show it and destroys it to
// hide it.
#pragma once

#include "platform/ui.h"

namespace dexlane {

class StatusStrip : public ui::Form {
public:
    static constexpr std::int32_t kWidth = 4335, kHeight = 375;

    explicit StatusStrip(ui::Toolkit& toolkit);

    ui::Label statusText;
};

}  // namespace dexlane
