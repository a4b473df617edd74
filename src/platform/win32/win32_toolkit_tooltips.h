// The tool tips of one form's controls.
#pragma once

#include <windows.h>

#include <string>

namespace dexlane::win32 {

class ToolTips {
public:
    explicit ToolTips(HWND form);
    ToolTips(const ToolTips&) = delete;
    ToolTips& operator=(const ToolTips&) = delete;
    ~ToolTips();

    // Gives the control its tip; an empty text removes it.
    void Set(HWND control, const std::string& text);
    // Follows the control after it moved or changed size.
    void Moved(HWND control);

private:
    void Remove(HWND control);

    HWND form_;
    HWND tips_;
};

}  // namespace dexlane::win32
