// The dialog of Speed > "&Repeat...": how many times each play command plays
// its file. Enter is OK, Esc is Cancel, as in any Windows dialog.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui.h"

namespace dexlane {

class RunsDialog : public ui::Form {
public:
    static constexpr std::int32_t kMostRuns = 100000;

    RunsDialog(ui::Toolkit& toolkit, std::int32_t runs);

    // The number given with OK; none after Cancel or the close box.
    std::optional<std::int32_t> Chosen() const { return chosen_; }

    ui::Label runsLabel;
    ui::TextBox runsBox;
    ui::Label timesLabel;
    ui::Button okButton;
    ui::Button cancelButton;

private:
    void OkButtonClick();

    std::optional<std::int32_t> chosen_;
};

}  // namespace dexlane
