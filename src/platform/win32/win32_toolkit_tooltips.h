// The tool tips of one form's controls.
#pragma once

#include <windows.h>

#include <map>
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
    // Makes the tip window with every tip given so far, unless it is made:
    // called at the first mouse move over the form. No tip shows before the
    // pointer rests there, and a popup window costs a few milliseconds under
    // Wine, which every form would otherwise spend as it opens.
    void MakeWindow();

private:
    void Add(HWND control, std::wstring text);
    void Remove(HWND control);

    HWND form_;
    HWND tips_ = nullptr;
    std::map<HWND, std::wstring> waiting_;  // the tips given before the window is made
};

}  // namespace dexlane::win32
