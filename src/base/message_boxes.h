// The program's error message box: title "Dexlane Error", an OK button only,
// no icon, brought to the front.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui.h"

namespace dexlane {

inline void ShowErrorBox(ui::Toolkit& toolkit, const std::string& text, std::uint32_t extraFlags = 0) {
    toolkit.ShowMessageBox(text, "Dexlane Error", ui::mb::Ok | ui::mb::SetForeground | extraFlags);
}

}  // namespace dexlane
