// Painting of the form toolkit's own faces: solid brushes for the model's
// colours, and the owner-drawn push buttons and images.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>

#include "platform/ui.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/win32_toolkit_pictures.h"

namespace dexlane::win32 {

COLORREF ToColorRef(ui::Colour colour);

// Solid brushes by colour, kept for the life of the form's window.
class Brushes {
public:
    Brushes() = default;
    Brushes(const Brushes&) = delete;
    Brushes& operator=(const Brushes&) = delete;
    HBRUSH For(ui::Colour colour);

private:
    std::map<COLORREF, UniqueBrush> brushes_;
};

// A push button drawn by the toolkit: a rounded face in its back colour, lit
// from above with a gloss over its upper half (turned over while pressed), and
// its picture centred on it, else its caption. What lies around the rounded
// face is left as drawn before (the form behind the button).
struct ButtonFace {
    COLORREF back;
    // The face's rounded rectangle in the button's pixels: the button's window
    // region when it has one, so that face and region share their edge.
    std::optional<ui::RoundedRegion> shape;
    const Picture* picture;  // nullptr: the caption
    std::string caption;
    bool enabled;
    // Whether a disabled button's picture is its own disabled picture;
    // otherwise the ordinary one is shown faded.
    bool pictureIsDisabledPicture;
    int dpi;  // of the form, for the picture's size
};
void DrawButton(const DRAWITEMSTRUCT& item, const ButtonFace& face);

// A bordered label: its text on one line, centred between top and bottom and
// kept off the left edge by a margin, on its back colour.
void DrawLabel(const DRAWITEMSTRUCT& item, const std::string& text, COLORREF back, bool enabled, int dpi);

// An image control: its picture stretched to the control, else its back colour.
// The system's warning icon at the size the system gives icons, centred in
// the item on back.
void DrawWarningIcon(const DRAWITEMSTRUCT& item, COLORREF back);
void DrawImage(const DRAWITEMSTRUCT& item, const Picture* picture, COLORREF back);

}  // namespace dexlane::win32
