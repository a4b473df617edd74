// The text of a window, as UTF-8 through the wide API.
#pragma once

#include <windows.h>

#include <string>

namespace dexlane::win32 {

std::string WindowText(HWND window);
void SetWindowTextOf(HWND window, const std::string& text);

}  // namespace dexlane::win32
