// The drop-down list's own drawing and the width of its open list.
#pragma once

#include <windows.h>

namespace dexlane::win32 {

// An entry of an owner-drawn drop-down list, or its selection field: in the
// highlight colours only when an entry is selected there, so that an empty
// field with the focus shows the focus frame, not a solid selection bar.
void DrawDropDownItem(const DRAWITEMSTRUCT& item);

// Widens the open list of combo to its longest entry (never narrower than the
// box, never wider than the work area).
void FitDroppedWidth(HWND combo);

}  // namespace dexlane::win32
