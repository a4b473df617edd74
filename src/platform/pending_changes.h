// The forms and controls changed while a toolkit's change batch is open
// (Toolkit::BeginChanges), each kept once, so that the toolkit brings each of
// them to the screen once when the outermost batch ends.
#pragma once

#include <functional>
#include <unordered_set>
#include <vector>

#include "platform/ui.h"

namespace dexlane::ui {

class PendingChanges {
public:
    void Begin() { ++depth_; }
    bool Open() const { return depth_ > 0; }
    void Note(Form& form);
    void Note(Control& control);
    // Hands out what waited, forms first, each in the order of its first change, and forgets it.
    void Flush(const std::function<void(Form&)>& syncForm, const std::function<void(Control&)>& syncControl);
    // Ends one batch; true when it was the outermost, whose changes are now due.
    bool End();

private:
    int depth_ = 0;
    std::vector<Form*> forms_;
    std::vector<Control*> controls_;
    std::unordered_set<const void*> noted_;
};

}  // namespace dexlane::ui
