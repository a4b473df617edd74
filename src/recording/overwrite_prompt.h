// OverwritePrompt: asks before a saved recording replaces an existing workspace file.
#pragma once

#include "platform/ui.h"

namespace dexlane {

class OverwritePrompt : public ui::Form {
public:
    explicit OverwritePrompt(ui::Toolkit& toolkit);

    // Shows the prompt modally; the answer starts as No each time.
    void Ask();
    // True only when the user pressed Yes.
    bool DoOverWrite() const { return OverwriteAnswer_; }

    ui::Label questionLabel;
    ui::Button yesButton;
    ui::Button noButton;

private:
    void Answer(bool overwrite);

    bool OverwriteAnswer_ = false;
};

}  // namespace dexlane
