#include "platform/win32/win32_toolkit_paint.h"

#include "platform/win32/gdi_objects.h"
#include "platform/win32/text_conversion.h"

namespace dexlane::win32 {
namespace {

constexpr BYTE kFadedOpacity = 96;

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    const UniqueBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.get());
}

}  // namespace

COLORREF ToColorRef(ui::Colour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

HBRUSH Brushes::For(ui::Colour colour) {
    const COLORREF key = ToColorRef(colour);
    auto it = brushes_.find(key);
    if (it == brushes_.end()) it = brushes_.emplace(key, UniqueBrush(CreateSolidBrush(key))).first;
    return it->second.get();
}

void DrawButton(const DRAWITEMSTRUCT& item, const ButtonFace& face) {
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    Fill(dc, rect, face.back);
    DrawEdge(dc, &rect, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    // A pressed face moves down and right by one pixel, as a push button's caption does.
    if (pressed) OffsetRect(&rect, 1, 1);
    if (face.picture != nullptr) {
        const bool faded = !face.enabled && !face.pictureIsDisabledPicture;
        face.picture->DrawCentred(dc, rect, face.dpi, faded ? kFadedOpacity : 255);
    } else {
        SetBkMode(dc, TRANSPARENT);
        const std::wstring caption = Wide(face.caption);
        const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE |
                            ((item.itemState & ODS_NOACCEL) != 0 ? DT_HIDEPREFIX : 0u);
        if (!face.enabled) {
            // Embossed, as the system draws the caption of a disabled button.
            RECT shadow = rect;
            OffsetRect(&shadow, 1, 1);
            SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
            DrawTextW(dc, caption.c_str(), -1, &shadow, format);
        }
        SetTextColor(dc, GetSysColor(face.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawTextW(dc, caption.c_str(), -1, &rect, format);
    }
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
}

void DrawImage(const DRAWITEMSTRUCT& item, const Picture* picture, COLORREF back) {
    Fill(item.hDC, item.rcItem, back);
    if (picture != nullptr) picture->Draw(item.hDC, item.rcItem);
}

}  // namespace dexlane::win32
