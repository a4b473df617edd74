#include "platform/win32/win32_toolkit_grid.h"

#include <algorithm>
#include <numeric>

#include "platform/win32/text_conversion.h"

namespace dexlane::win32 {
namespace {

constexpr UINT_PTR kListSubclassId = 1;
constexpr UINT_PTR kHeaderSubclassId = 2;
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
    // Double buffered, so that a refill repaints without flicker; the current
    // row is selected across all its cells.
    constexpr DWORD kExtendedStyle = LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT;
    ListView_SetExtendedListViewStyleEx(window_, kExtendedStyle, kExtendedStyle);
    SetWindowSubclass(window_, &GridView::SubclassProc, kListSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

GridView::~GridView() {
    if (window_ != nullptr) RemoveWindowSubclass(window_, &GridView::SubclassProc, kListSubclassId);
    if (header_ != nullptr) RemoveWindowSubclass(header_, &GridView::SubclassProc, kHeaderSubclassId);
}

void GridView::Sync(const TwipsScale& scale) {
    if (shownRevision_ == model_.Revision() && shownDpi_ == scale.Dpi()) return ShowSelection();
    shownRevision_ = model_.Revision();
    shownDpi_ = scale.Dpi();
    // A list view on screen repaints at each column change (some 20 ms each
    // under Wine): it paints once, afterwards. The switch also shows and hides
    // the window, so a hidden grid is left as it is.
    const bool shown = (GetWindowLongPtrW(window_, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown) SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
    SyncColumns(scale);
    AttachHeader();
    const int items = std::max(model_.Rows() - 1, 0);
    const bool recounted = items != itemCount_;
    if (recounted) {
        itemCount_ = items;
        ListView_SetItemCountEx(window_, itemCount_, LVSICF_NOSCROLL);
    }
    FitColumns();
    if (model_.GridLines() != gridLines_) {
        gridLines_ = model_.GridLines();
        ListView_SetExtendedListViewStyleEx(window_, LVS_EX_GRIDLINES, gridLines_ ? LVS_EX_GRIDLINES : 0);
    }
    if (shown) SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
    // The texts come from the model as the list view paints.
    InvalidateRect(window_, nullptr, FALSE);
    // Items that were not there before have no state yet, and a list that
    // lost rows at its end may be left scrolled past them.
    ShowSelection(recounted);
    if (recounted && itemCount_ > 0) ListView_EnsureVisible(window_, ItemOf(model_.Row()), FALSE);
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

// Some list views make their header with the first column, not with themselves.
void GridView::AttachHeader() {
    if (header_ != nullptr || (header_ = ListView_GetHeader(window_)) == nullptr) return;
    SetWindowSubclass(header_, &GridView::SubclassProc, kHeaderSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

// The list view aligns a whole column; the header item gets its own alignment
// afterwards, which the list view leaves alone until the column changes again.
void GridView::ApplyColumn(int index, const Column& column, bool insert) {
    std::wstring header = Wide(column.header);
    LVCOLUMNW info{};
    info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    info.fmt = column.format;
    info.cx = column.width;
    info.pszText = header.data();
    info.iSubItem = index;
    SendMessageW(window_, insert ? LVM_INSERTCOLUMNW : LVM_SETCOLUMNW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&info));
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    item.fmt = HDF_STRING | column.headerFormat;
    SendMessageW(ListView_GetHeader(window_), HDM_SETITEMW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
}

// While the model's row is selected, the rows from the current row to the far
// row of the selection are the list view's selected items; the current row is
// its focused item either way. A current row that moved is scrolled into view.
void GridView::ShowSelection(bool again) {
    if (!again && model_.Row() == shownRow_ && model_.RowSel() == shownRowSel_ &&
        model_.Selected() == shownSelected_)
        return;
    const bool rowMoved = model_.Row() != shownRow_ && shownRow_ >= 0;
    // Only the rows shown selected so far lose the look: the list view selects
    // nothing by itself, and clearing every item (index -1) goes item by item
    // under Wine, some 80 ms for 2000 rows.
    if (shownRow_ >= 0)
        for (std::int32_t row = std::min(shownRow_, shownRowSel_); row <= std::max(shownRow_, shownRowSel_); ++row)
            ListView_SetItemState(window_, ItemOf(row), 0, LVIS_SELECTED | LVIS_FOCUSED);
    shownRow_ = model_.Row();
    shownRowSel_ = model_.RowSel();
    shownSelected_ = model_.Selected();
    const UINT selected = shownSelected_ ? LVIS_SELECTED : 0;
    for (std::int32_t row = std::min(shownRow_, shownRowSel_); row <= std::max(shownRow_, shownRowSel_); ++row)
        ListView_SetItemState(window_, ItemOf(row), row == shownRow_ ? selected | LVIS_FOCUSED : selected,
                              LVIS_SELECTED | LVIS_FOCUSED);
    if (rowMoved) ListView_EnsureVisible(window_, ItemOf(shownRow_), FALSE);
}

// The columns share the client area's width in the proportions of the model's
// widths, so that they fill it without a horizontal scroll bar; the vertical
// scroll bar, when the rows do not fit, takes its part first.
void GridView::FitColumns() {
    RECT client{};
    GetClientRect(window_, &client);
    const int available = client.right - client.left;
    const int wanted = std::accumulate(columns_.begin(), columns_.end(), 0,
                                       [](int sum, const Column& column) { return sum + column.width; });
    if (available <= 0 || wanted <= 0) return;
    int left = available;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const bool last = i + 1 == columns_.size();
        const int width = last ? left : MulDiv(columns_[i].width, available, wanted);
        left -= width;
        if (ListView_GetColumnWidth(window_, static_cast<int>(i)) != width)
            ListView_SetColumnWidth(window_, static_cast<int>(i), width);
    }
}

std::optional<LRESULT> GridView::OnNotify(NMHDR& header) {
    switch (header.code) {
        case LVN_GETDISPINFOW: {
            auto& info = reinterpret_cast<NMLVDISPINFOW&>(header);
            if ((info.item.mask & LVIF_TEXT) != 0 && info.item.pszText != nullptr &&
                info.item.cchTextMax > 0) {
                const std::string& text = model_.TextMatrix(RowOf(info.item.iItem), info.item.iSubItem);
                lstrcpynW(info.item.pszText, Wide(text).c_str(), info.item.cchTextMax);
            }
            return 0;
        }
        default:
            return std::nullopt;
    }
}

ui::GridCell GridView::CellAt(LPARAM position) const {
    const POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    RECT headerRect{};
    if (header_ != nullptr) GetWindowRect(header_, &headerRect);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&headerRect), 2);
    if (PtInRect(&headerRect, point)) {
        HDHITTESTINFO hit{};
        hit.pt = {point.x - headerRect.left, point.y - headerRect.top};
        SendMessageW(header_, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        const bool onColumn = (hit.flags & HHT_ONHEADER) != 0 && hit.iItem >= 0;
        return onColumn ? ui::GridCell{0, hit.iItem} : ui::GridCell{-1, -1};
    }
    LVHITTESTINFO hit{};
    hit.pt = point;
    ListView_SubItemHitTest(window_, &hit);
    if (hit.iItem < 0 || hit.iSubItem < 0 || (hit.flags & LVHT_ONITEM) == 0) return {-1, -1};
    return {RowOf(hit.iItem), hit.iSubItem};
}

// The model decides what a press, a drag or a key does to the current cell
// and has it drawn (Sync) before its handlers run.
void GridView::OnButtonDown(std::int32_t button, LPARAM position, bool doubleClick) {
    SetFocus(window_);
    if (button == ui::mouse::Left) SetCapture(window_);  // to follow a drag beyond the grid
    const ui::GridCell cell = CellAt(position);
    run_([&] {
        model_.UserMouseDown(cell.row, cell.col, button);
        if (doubleClick) model_.UserDoubleClick();
    });
}

void GridView::OnMouseMove(WPARAM keys, LPARAM position) {
    const ui::GridCell cell = CellAt(position);
    run_([&] { model_.UserMouseMove(cell.row, cell.col, (keys & MK_LBUTTON) != 0); });
}

void GridView::OnKeyDown(std::int32_t keyCode) {
    const int rowsPerPage = ListView_GetCountPerPage(window_);
    run_([&] { model_.UserKeyDown(keyCode, rowsPerPage); });
}

// A typed character searches the names (Grid::UserTypes); control characters
// (Enter, Backspace, ...) come as keys, and half a surrogate pair spells no letter.
void GridView::OnCharacter(WPARAM character) {
    const auto unit = static_cast<wchar_t>(character);
    if (unit < L' ' || (unit >= 0xD800 && unit <= 0xDFFF)) return;
    const std::string typed = Utf8(std::wstring(1, unit));
    const auto time = static_cast<Tick>(GetMessageTime());
    run_([&] { model_.UserTypes(typed, time); });
}

LRESULT CALLBACK GridView::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR self) {
    auto* grid = reinterpret_cast<GridView*>(self);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, &GridView::SubclassProc, id);
        (id == kHeaderSubclassId ? grid->header_ : grid->window_) = nullptr;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    return id == kHeaderSubclassId ? grid->HandleHeaderMessage(message, wParam, lParam)
                                   : grid->HandleMessage(message, wParam, lParam);
}

// The header is the grid's fixed row: the mouse over it reports row 0, and the
// columns keep the widths the program gave them (no dragging, no sizing).
LRESULT GridView::HandleHeaderMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_MBUTTONUP:
        case WM_MOUSEMOVE: {
            POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            MapWindowPoints(header_, window_, &point, 1);
            HandleMessage(message, wParam, MAKELPARAM(point.x, point.y));
            return 0;
        }
        case WM_SETCURSOR:
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
            return TRUE;
        default:
            return DefSubclassProc(header_, message, wParam, lParam);
    }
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
            OnCharacter(wParam);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SIZE: {
            const LRESULT result = DefSubclassProc(window_, message, wParam, lParam);
            FitColumns();
            return result;
        }
        default:
            break;
    }
    return DefSubclassProc(window_, message, wParam, lParam);
}

}  // namespace dexlane::win32
