// The shaping of the main windows: the rounded corners of their picture
// buttons, the translucency of the Aqua window, and the narrower windows
// (without the Schedule button) on Windows versions before 5.
#pragma once

#include <cstdint>

#include "base/main_window.h"
#include "base/main_windows.h"
#include "platform/button_region.h"
#include "platform/desktop.h"
#include "platform/ui.h"

namespace dexlane {

class WindowShaping {
public:
    static constexpr std::uint8_t kAquaAlpha = 229;
    static constexpr std::int32_t kNarrowingMargin = 85;  // twips besides the Schedule button

    explicit WindowShaping(Desktop& desktop);

    void ShapeMainWindows(const MainWindows& windows);
    void MakeWindowTranslucent(ui::Form& window);
    // Gives the button its region under rule, from its current size.
    void ShapeButton(ui::Button& button, const RegionRule& rule);
    std::uint32_t GetWindowsMajorVersion();

private:
    void Narrow(MainWindow& window);
    void RoundButtons(MainWindow& window);

    Desktop& desktop_;
};

}  // namespace dexlane
