// The program's error message box: title "Dexlane Error", an OK button only,
// no icon, brought to the front; extraFlags adds SystemModal to the few that
// must not be missed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui.h"

namespace dexlane {

inline constexpr const char* kErrorTitle = "Dexlane Error";

inline void ShowErrorBox(ui::Toolkit& toolkit, const std::string& text, std::uint32_t extraFlags = 0) {
    toolkit.ShowMessageBox(text, kErrorTitle, ui::mb::Ok | ui::mb::SetForeground | extraFlags);
}

}  // namespace dexlane
