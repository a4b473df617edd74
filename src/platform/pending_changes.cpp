#include "platform/pending_changes.h"

#include <utility>

namespace dexlane::ui {

void PendingChanges::Note(Form& form) {
    if (noted_.insert(&form).second) forms_.push_back(&form);
}

void PendingChanges::Note(Control& control) {
    if (noted_.insert(&control).second) controls_.push_back(&control);
}

void PendingChanges::Flush(const std::function<void(Form&)>& syncForm,
                           const std::function<void(Control&)>& syncControl) {
    // Taken out first: a sync may change the model again, which then waits anew or goes through at once.
    const std::vector<Form*> forms = std::exchange(forms_, {});
    const std::vector<Control*> controls = std::exchange(controls_, {});
    noted_.clear();
    for (Form* form : forms) syncForm(*form);
    for (Control* control : controls) syncControl(*control);
}

bool PendingChanges::End() {
    if (depth_ == 0) return false;
    return --depth_ == 0;
}

}  // namespace dexlane::ui
