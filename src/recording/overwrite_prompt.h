// OverwritePrompt: asks before a saved recording replaces an existing workspace file.
#pragma once

#include <string>

#include "platform/ui.h"

namespace dexlane {

class OverwritePrompt : public ui::Form {
public:
    explicit OverwritePrompt(ui::Toolkit& toolkit);

    // Shows the prompt modally for the file of that name; the answer starts
    // as No each time.
    void Ask(const std::string& fileName);
    // True only when the user pressed Yes.
    bool DoOverWrite() const { return OverwriteAnswer_; }

    ui::Image warningIcon;
    ui::Label questionLabel;
    ui::Button yesButton;
    ui::Button noButton;

private:
    void Answer(bool overwrite);
    // The label and the buttons below it, for a question of that many lines.
    void Lay(std::int32_t lines);

    bool OverwriteAnswer_ = false;
};

}  // namespace dexlane
