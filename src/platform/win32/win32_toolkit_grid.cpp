#include "platform/win32/win32_toolkit_grid.h"

#include <algorithm>

namespace dexlane::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 1;
// A column whose width the program never set.
constexpr std::int32_t kDefaultColumnTwips = 960;

int ListFormat(ui::HorizontalAlignment alignment) {
    switch (alignment) {
        case ui::HorizontalAlignment::Centre:
            return LVCFMT_CENTER;
        case ui::HorizontalAlignment::Right:
            return LVCFMT_RIGHT;
        default:
            return LVCFMT_LEFT;
    }
}

int HeaderFormat(ui::HorizontalAlignment alignment) {
    switch (alignment) {
        case ui::HorizontalAlignment::Centre:
            return HDF_CENTER;
        case ui::HorizontalAlignment::Right:
            return HDF_RIGHT;
        default:
            return HDF_LEFT;
    }
}

// Model rows against list items: row 0 is the header.
int ItemOf(std::int32_t row) {
    return row - 1;
}
std::int32_t RowOf(int item) {
    return item + 1;
}

}  // namespace

GridView::GridView(ui::Grid& model, HWND listView, HandlerRunner run)
    : model_(model), window_(listView), run_(std::move(run)) {
    // Double buffered, so that a refill repaints without flicker.
    ListView_SetExtendedListViewStyleEx(window_, LVS_EX_DOUBLEBUFFER, LVS_EX_DOUBLEBUFFER);
    SetWindowSubclass(window_, &GridView::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

GridView::~GridView() {
    if (window_ != nullptr) RemoveWindowSubclass(window_, &GridView::SubclassProc, kSubclassId);
}

bool GridView::WantsKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP && message.message != WM_CHAR)
        return false;
    return message.wParam != VK_TAB && message.wParam != VK_ESCAPE;
}

void GridView::Sync(const TwipsScale& scale) {
    if (shownRevision_ == model_.Revision() && shownDpi_ == scale.Dpi()) return ShowSelection();
    shownRevision_ = model_.Revision();
    shownDpi_ = scale.Dpi();
    SyncColumns(scale);
    const int items = std::max(model_.Rows() - 1, 0);
    if (items != itemCount_) {
        itemCount_ = items;
        ListView_SetItemCountEx(window_, itemCount_, LVSICF_NOSCROLL);
    }
    if (model_.GridLines() != gridLines_) {
        gridLines_ = model_.GridLines();
        ListView_SetExtendedListViewStyleEx(window_, LVS_EX_GRIDLINES, gridLines_ ? LVS_EX_GRIDLINES : 0);
    }
    // The texts come from the model as the list view paints.
    InvalidateRect(window_, nullptr, FALSE);
    shownRow_ = model_.Row();
    shownCol_ = model_.Col();
    shownRowSel_ = model_.RowSel();
}

void GridView::SyncColumns(const TwipsScale& scale) {
    std::vector<Column> wanted;
    for (std::int32_t col = 0; col < model_.Cols(); ++col) {
        const std::int32_t twips = model_.ColWidth(col) > 0 ? model_.ColWidth(col) : kDefaultColumnTwips;
        wanted.push_back({model_.TextMatrix(0, col), scale.ToPixels(twips),
                          ListFormat(ui::HorizontalPartOf(model_.ColAlignment(col))),
                          HeaderFormat(ui::HorizontalPartOf(model_.FixedAlignment(col)))});
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const bool known = i < columns_.size();
        if (!known || columns_[i] != wanted[i]) ApplyColumn(static_cast<int>(i), wanted[i], !known);
    }
    columns_ = std::move(wanted);
}

// The list view aligns a whole column; the header item gets its own alignment
// afterwards, which the list view leaves alone until the column changes again.
void GridView::ApplyColumn(int index, const Column& column, bool insert) {
    LVCOLUMNA info{};
    info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    info.fmt = column.format;
    info.cx = column.width;
    info.pszText = const_cast<char*>(column.header.c_str());
    info.iSubItem = index;
    SendMessageA(window_, insert ? LVM_INSERTCOLUMNA : LVM_SETCOLUMNA, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&info));
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    item.fmt = HDF_STRING | column.headerFormat;
    SendMessageA(ListView_GetHeader(window_), HDM_SETITEMA, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
}

// Repaints when the current cell or the far row moved since it was drawn.
void GridView::ShowSelection() {
    if (model_.Row() == shownRow_ && model_.Col() == shownCol_ && model_.RowSel() == shownRowSel_) return;
    shownRow_ = model_.Row();
    shownCol_ = model_.Col();
    shownRowSel_ = model_.RowSel();
    InvalidateRect(window_, nullptr, FALSE);
}

bool GridView::IsSelected(std::int32_t row, std::int32_t col) const {
    return col == shownCol_ && row >= std::min(shownRow_, shownRowSel_) &&
           row <= std::max(shownRow_, shownRowSel_);
}

std::optional<LRESULT> GridView::OnNotify(const NMHDR& header) {
    switch (header.code) {
        case LVN_GETDISPINFOA: {
            auto& info = const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(header));
            if ((info.item.mask & LVIF_TEXT) != 0 && info.item.pszText != nullptr &&
                info.item.cchTextMax > 0) {
                const std::string& text = model_.TextMatrix(RowOf(info.item.iItem), info.item.iSubItem);
                lstrcpynA(info.item.pszText, text.c_str(), info.item.cchTextMax);
            }
            return 0;
        }
        case NM_CUSTOMDRAW:
            return OnCustomDraw(const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header)));
        default:
            return std::nullopt;
    }
}

// The current cell, and the rest of a dragged selection in its column, in the
// highlight colours; the list view's own selection and focus are never shown.
LRESULT GridView::OnCustomDraw(NMLVCUSTOMDRAW& draw) const {
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            return CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
            const bool selected = IsSelected(RowOf(static_cast<int>(draw.nmcd.dwItemSpec)), draw.iSubItem);
            draw.nmcd.uItemState &= ~static_cast<UINT>(CDIS_FOCUS | CDIS_SELECTED);
            draw.clrText = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
            draw.clrTextBk = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
            return CDRF_NEWFONT;
        }
        default:
            return CDRF_DODEFAULT;
    }
}

ui::GridCell GridView::CellAt(LPARAM position) const {
    LVHITTESTINFO hit{};
    hit.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ListView_SubItemHitTest(window_, &hit);
    if (hit.iItem < 0 || hit.iSubItem < 0 || (hit.flags & LVHT_ONITEM) == 0) return {-1, -1};
    return {RowOf(hit.iItem), hit.iSubItem};
}

// A press over a cell makes it current with the left button only; a double
// click is a press followed by the double-click event.
void GridView::OnButtonDown(std::int32_t button, LPARAM position, bool doubleClick) {
    SetFocus(window_);
    const ui::GridCell cell = CellAt(position);
    model_.TakeMouseCell(cell.row, cell.col);
    if (button == ui::mouse::Left) {
        SetCapture(window_);  // to follow a drag beyond the grid
        if (cell.row >= model_.FixedRows()) model_.TakeCurrentCell(cell.row, cell.col);
        ShowSelection();
    }
    run_([&] {
        if (model_.OnMouseDown) model_.OnMouseDown(button);
    });
    if (doubleClick)
        run_([&] {
            if (model_.OnDblClick) model_.OnDblClick();
        });
}

void GridView::OnMouseMove(WPARAM keys, LPARAM position) {
    const ui::GridCell cell = CellAt(position);
    model_.TakeMouseCell(cell.row, cell.col);
    if ((keys & MK_LBUTTON) != 0 && cell.row >= model_.FixedRows()) {
        model_.TakeRowSel(cell.row);
        ShowSelection();
    }
    run_([&] {
        if (model_.OnMouseMove) model_.OnMouseMove();
    });
    ShowSelection();  // the handler may have moved the current cell
}

void GridView::OnKeyDown(std::int32_t keyCode) {
    const ui::GridCell cell = ui::CellAfterKey(model_, keyCode);
    if (cell.row != model_.Row() || cell.col != model_.Col()) {
        model_.TakeCurrentCell(cell.row, cell.col);
        ListView_EnsureVisible(window_, ItemOf(cell.row), FALSE);
        ShowSelection();
    }
    run_([&] {
        if (model_.OnKeyDown) model_.OnKeyDown(keyCode);
    });
}

LRESULT CALLBACK GridView::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self) {
    if (message == WM_NCDESTROY) {
        auto* grid = reinterpret_cast<GridView*>(self);
        RemoveWindowSubclass(window, &GridView::SubclassProc, kSubclassId);
        grid->window_ = nullptr;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    return reinterpret_cast<GridView*>(self)->HandleMessage(message, wParam, lParam);
}

// The list view's own handling of buttons and keys would select and focus
// items of its own and run drag loops; the grid takes them over.
LRESULT GridView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            OnButtonDown(ui::mouse::Left, lParam, false);
            return 0;
        case WM_LBUTTONDBLCLK:
            OnButtonDown(ui::mouse::Left, lParam, true);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            OnButtonDown(ui::mouse::Right, lParam, false);
            return 0;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            OnButtonDown(ui::mouse::Middle, lParam, false);
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == window_) ReleaseCapture();
            return 0;
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(wParam, lParam);
            break;
        case WM_KEYDOWN:
            OnKeyDown(static_cast<std::int32_t>(wParam));
            return 0;
        case WM_CHAR:
            return 0;  // no search by typing: the current cell moves by the arrows only
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        default:
            break;
    }
    return DefSubclassProc(window_, message, wParam, lParam);
}

}  // namespace dexlane::win32
