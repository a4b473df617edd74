#include "recording/overwrite_prompt.h"

#include <algorithm>

namespace dexlane {
namespace {

constexpr std::int32_t kWidth = 5400;
constexpr std::int32_t kMargin = 240;
constexpr std::int32_t kIconSize = 480;  // 32 pixels at 96 dots per inch, as a message box's
constexpr std::int32_t kTextLeft = kMargin + kIconSize + kMargin;
constexpr std::int32_t kTextTop = 180;
constexpr std::int32_t kLineHeight = 210;  // a line of the dialog font, with its leading
// About as many characters as a line of the label takes in the dialog font,
// counted low so that a long name wraps onto lines the label has.
constexpr std::size_t kCharactersPerLine = 40;
constexpr std::int32_t kFewestLines = 3;
constexpr std::int32_t kButtonWidth = 1095, kButtonHeight = 375, kButtonGap = 195;

}  // namespace

OverwritePrompt::OverwritePrompt(ui::Toolkit& toolkit)
    : ui::Form(toolkit, "OverwritePrompt", "Dexlane", kWidth, 1200),
      warningIcon(*this, "warningIcon", {kMargin, kTextTop, kIconSize, kIconSize}, ui::kWarningIconPicture),
      questionLabel(*this, "questionLabel", {kTextLeft, kTextTop, kWidth - kTextLeft - kMargin, 0}, ""),
      yesButton(*this, "yesButton", {0, 0, kButtonWidth, kButtonHeight}, "Yes"),
      noButton(*this, "noButton", {0, 0, kButtonWidth, kButtonHeight}, "No") {
    SetBorder(ui::BorderStyle::FixedSingle, true, false, false);
    SetSizeIsClientArea(true);
    SetCentred(true);
    yesButton.SetDefault(true);
    noButton.SetCancel(true);  // Esc answers No, as the close box does
    yesButton.OnClick = [this] { Answer(true); };
    noButton.OnClick = [this] { Answer(false); };
    Lay(kFewestLines);
}

void OverwritePrompt::Ask(const std::string& fileName) {
    OverwriteAnswer_ = false;  // the close box and Esc leave it so
    const std::string question =
        "You are about to overwrite the existing file '" + fileName + "'. Would you like to continue?";
    questionLabel.SetText(question);
    Lay(std::max(kFewestLines, static_cast<std::int32_t>((question.size() + kCharactersPerLine - 1) /
                                                           kCharactersPerLine)));
    yesButton.Focus();
    ShowModal();
}

void OverwritePrompt::Lay(std::int32_t lines) {
    const std::int32_t textHeight = lines * kLineHeight;
    const std::int32_t buttonsTop = kTextTop + std::max(textHeight, kIconSize) + kMargin;
    const ui::TwipsRect& label = questionLabel.Bounds();
    questionLabel.SetBounds({label.left, label.top, label.width, textHeight});
    yesButton.SetBounds({kWidth / 2 - kButtonGap / 2 - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight});
    noButton.SetBounds({kWidth / 2 + kButtonGap / 2, buttonsTop, kButtonWidth, kButtonHeight});
    Move(LeftTwips(), TopTwips(), kWidth, buttonsTop + kButtonHeight + kMargin);
}

void OverwritePrompt::Answer(bool overwrite) {
    OverwriteAnswer_ = overwrite;
    Close();
}

}  // namespace dexlane
