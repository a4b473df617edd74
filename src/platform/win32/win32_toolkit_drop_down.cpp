#include "platform/win32/win32_toolkit_drop_down.h"

#include <algorithm>
#include <string>

#include "platform/win32/gdi_objects.h"

namespace dexlane::win32 {
namespace {

// Room beside an entry's text, as the system's lists leave it.
constexpr int kTextMargin = 2;

std::wstring EntryText(HWND combo, int index) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

void DrawDropDownItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const bool hasEntry = item.itemID != static_cast<UINT>(-1);
    const bool selected = hasEntry && (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (hasEntry) {
        const std::wstring text = EntryText(item.hwndItem, static_cast<int>(item.itemID));
        RECT textRect = item.rcItem;
        textRect.left += kTextMargin;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) DrawFocusRect(dc, &item.rcItem);
}

void FitDroppedWidth(HWND combo) {
    RECT box{};
    GetWindowRect(combo, &box);
    int widest = 0;
    {
        const ScreenDc screen;
        const auto font = reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0));
        const SelectedObject fontInDc(screen.Get(), font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
        const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            const std::wstring text = EntryText(combo, index);
            SIZE size{};
            GetTextExtentPoint32W(screen.Get(), text.c_str(), static_cast<int>(text.size()), &size);
            widest = std::max(widest, static_cast<int>(size.cx));
        }
    }
    // The list's frame, the text's margins and a scroll bar, which a long list shows.
    const int needed = widest + 2 * kTextMargin + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width =
        std::min(std::max(needed, static_cast<int>(box.right - box.left)), static_cast<int>(work.right - work.left));
    SendMessageW(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}

}  // namespace dexlane::win32
