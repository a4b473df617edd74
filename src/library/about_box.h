// AboutBox: the About box, shown modally from the Help menu and the tray menu.
#pragma once

#include "platform/ui.h"

namespace dexlane {

class AboutBox : public ui::Form {
public:
    explicit AboutBox(ui::Toolkit& toolkit);

    ui::Label versionLabel;
    ui::Button okButton;
};

}  // namespace dexlane
