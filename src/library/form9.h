// Form9: the About box, shown modally from the Help menu and the tray menu.
#pragma once

#include "platform/ui.h"

namespace dexlane {

class Form9 : public ui::Form {
public:
    explicit Form9(ui::Toolkit& toolkit);

    ui::Label lblVersion;
    ui::Button cmdOK;
};

}  // namespace dexlane
