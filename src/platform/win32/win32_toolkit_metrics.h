// Twips, dots per inch and the dialog font of the Win32 toolkit.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/ui.h"
#include "platform/win32/gdi_objects.h"

namespace dexlane::win32 {

// Converts between twips (1/1440 inch) and pixels at one dots-per-inch value.
class TwipsScale {
public:
    explicit TwipsScale(int dpi) : dpi_(dpi) {}
    int Dpi() const { return dpi_; }
    int ToPixels(std::int32_t twips) const { return ui::TwipsToPixels(twips, dpi_); }
    std::int32_t ToTwips(int pixels) const { return ui::PixelsToTwips(pixels, dpi_); }

private:
    int dpi_;
};

int SystemDpi();
// The dots per inch of the monitor showing the window when the system supports
// per-monitor scaling, else the system's.
int DpiOfWindow(HWND window);

// The font Windows uses for the text of message boxes and dialogs, at dpi.
class DialogFont {
public:
    explicit DialogFont(int dpi);
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;
    HFONT Handle() const { return font_.get(); }

private:
    UniqueFont font_;
};

}  // namespace dexlane::win32
