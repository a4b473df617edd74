// Form7: asks before a saved recording replaces an existing workspace file.
#pragma once

#include "platform/ui.h"

namespace dexlane {

class Form7 : public ui::Form {
public:
    explicit Form7(ui::Toolkit& toolkit);

    // Shows the prompt modally; the answer starts as No each time.
    void Ask();
    // True only when the user pressed Yes.
    bool DoOverWrite() const { return OverwriteAnswer_; }

    ui::Label Label1;
    ui::Button Command1;
    ui::Button Command2;

private:
    void Answer(bool overwrite);

    bool OverwriteAnswer_ = false;
};

}  // namespace dexlane
