#include "platform/win32/win32_toolkit_paint.h"

#include <algorithm>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/text_conversion.h"

namespace dexlane::win32 {
namespace {

constexpr BYTE kFadedOpacity = 96;

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    const UniqueBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.get());
}

// colour moved towards target by the fraction part (0..1).
COLORREF Towards(COLORREF colour, COLORREF target, double part) {
    const auto channel = [part](int from, int to) {
        return static_cast<BYTE>(from + static_cast<int>((to - from) * part + (to >= from ? 0.5 : -0.5)));
    };
    return RGB(channel(GetRValue(colour), GetRValue(target)), channel(GetGValue(colour), GetGValue(target)),
               channel(GetBValue(colour), GetBValue(target)));
}

TRIVERTEX Vertex(LONG x, LONG y, COLORREF colour) {
    return {x, y, static_cast<COLOR16>(GetRValue(colour) << 8), static_cast<COLOR16>(GetGValue(colour) << 8),
            static_cast<COLOR16>(GetBValue(colour) << 8), 0xFF00};
}

void VerticalGradient(HDC dc, LONG left, LONG top, LONG right, LONG bottom, COLORREF from, COLORREF to) {
    TRIVERTEX ends[2] = {Vertex(left, top, from), Vertex(right, bottom, to)};
    GRADIENT_RECT band{0, 1};
    GradientFill(dc, ends, 2, &band, 1, GRADIENT_FILL_RECT_V);
}

// The face's shape: the given rounded rectangle, else the whole button with
// corners nearly as large as its smaller side, as the shaped buttons have.
ui::RoundedRegion ShapeOf(const RECT& rect, const std::optional<ui::RoundedRegion>& shape) {
    if (shape) return *shape;
    const auto corner = static_cast<std::int32_t>(std::min(rect.right - rect.left, rect.bottom - rect.top) * 5 / 6);
    return {rect.left, rect.top, rect.right + 1, rect.bottom + 1, corner, corner};
}

// A light upper half over the colour itself, as glass lit from above.
void DrawFace(HDC dc, const RECT& rect, const ui::RoundedRegion& shape, COLORREF back, bool pressed) {
    const GdiObject<HRGN> region(CreateRoundRectRgn(shape.left, shape.top, shape.right, shape.bottom,
                                                    shape.ellipseWidth, shape.ellipseHeight));
    SelectClipRgn(dc, region.get());
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    const COLORREF highlight = Towards(back, white, 0.6), upper = Towards(back, white, 0.3);
    const COLORREF lower = back, shadow = Towards(back, black, 0.12);
    const LONG middle = (rect.top + rect.bottom) / 2;
    VerticalGradient(dc, rect.left, rect.top, rect.right, middle, pressed ? shadow : highlight,
                     pressed ? lower : upper);
    VerticalGradient(dc, rect.left, middle, rect.right, rect.bottom, pressed ? upper : lower,
                     pressed ? highlight : shadow);
    const UniqueBrush rim(CreateSolidBrush(Towards(back, black, 0.35)));
    FrameRgn(dc, region.get(), rim.get(), 1, 1);
    SelectClipRgn(dc, nullptr);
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
    DrawFace(dc, rect, ShapeOf(rect, face.shape), face.back, pressed);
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

void DrawLabel(const DRAWITEMSTRUCT& item, const std::string& text, COLORREF back, bool enabled, int dpi) {
    constexpr int kMarginAt96Dpi = 4;
    HDC dc = item.hDC;
    Fill(dc, item.rcItem, back);
    RECT rect = item.rcItem;
    const int margin = MulDiv(kMarginAt96Dpi, dpi, USER_DEFAULT_SCREEN_DPI);
    rect.left += margin;
    rect.right -= margin;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    const std::wstring wide = Wide(text);
    const auto length = static_cast<int>(wide.size());
    // A text longer than the room is written in a font small enough for it
    // rather than cut short.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    const SelectedObject fontInDc(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), length, &extent);
    const LONG room = rect.right - rect.left;
    UniqueFont smaller;
    LOGFONTW shape{};
    if (extent.cx > room && room > 0 && GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof shape, &shape) != 0) {
        // Glyph widths do not scale exactly with the height: shrink until it fits.
        const LONG sign = shape.lfHeight < 0 ? -1 : 1;
        LONG height = MulDiv(shape.lfHeight, room, extent.cx);
        for (; height * sign > 4; height -= sign) {
            shape.lfHeight = height;
            shape.lfWidth = 0;
            smaller.reset(CreateFontIndirectW(&shape));
            const SelectedObject trial(dc, smaller.get());
            GetTextExtentPoint32W(dc, wide.c_str(), length, &extent);
            if (extent.cx <= room) break;
        }
    }
    const SelectedObject smallerInDc(dc, smaller != nullptr ? smaller.get() : GetCurrentObject(dc, OBJ_FONT));
    DrawTextW(dc, wide.c_str(), length, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void DrawWarningIcon(const DRAWITEMSTRUCT& item, COLORREF back) {
    constexpr WORD kSystemWarningIcon = 32515;  // IDI_WARNING, which the headers spell in ANSI only
    Fill(item.hDC, item.rcItem, back);
    const int width = GetSystemMetrics(SM_CXICON), height = GetSystemMetrics(SM_CYICON);
    // A shared icon of the system: never destroyed.
    const auto handle = static_cast<HICON>(
        LoadImageW(nullptr, MAKEINTRESOURCEW(kSystemWarningIcon), IMAGE_ICON, width, height, LR_SHARED));
    const RECT& r = item.rcItem;
    DrawIconEx(item.hDC, r.left + (r.right - r.left - width) / 2, r.top + (r.bottom - r.top - height) / 2, handle,
               width, height, 0, nullptr, DI_NORMAL);
}

void DrawImage(const DRAWITEMSTRUCT& item, const Picture* picture, COLORREF back) {
    Fill(item.hDC, item.rcItem, back);
    if (picture != nullptr) picture->Draw(item.hDC, item.rcItem);
}

}  // namespace dexlane::win32
