// The file grid on the common controls' list view in report view: row 0 of the
// model is the column header, rows 1 and on are the items. The list view asks
// for its texts as it paints (owner data), so a refill of the model costs one
// repaint; the current row shows as the list view's selected item, and the grid
// hands every mouse and key event to the model.
#pragma once

#include <windows.h>
// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/grid_cells.h"
#include "platform/ui.h"
#include "platform/win32/win32_toolkit_metrics.h"

namespace dexlane::win32 {

// Runs a model handler while the form's window is kept alive.
using HandlerRunner = std::function<void(const std::function<void()>&)>;

class GridView {
public:
    static constexpr const wchar_t* kClassName = WC_LISTVIEWW;
    static constexpr DWORD kStyle =
        WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;

    // listView: the control's window, created with kClassName and kStyle.
    GridView(ui::Grid& model, HWND listView, HandlerRunner run);
    GridView(const GridView&) = delete;
    GridView& operator=(const GridView&) = delete;
    ~GridView();

    // Brings in columns, rows, grid lines and the current cell when the model
    // changed since the last call, or the dots per inch did.
    void Sync(const TwipsScale& scale);
    // A notification of the list view to its form; a result when it was handled.
    std::optional<LRESULT> OnNotify(NMHDR& header);

private:
    struct Column {
        std::string header;
        int width = 0;
        int format = 0;
        int headerFormat = 0;
        friend bool operator==(const Column&, const Column&) = default;
    };

    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleHeaderMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void SyncColumns(const TwipsScale& scale);
    void AttachHeader();
    void ApplyColumn(int index, const Column& column, bool insert);
    // The cell at a point of the list view's client area (the header is row 0).
    ui::GridCell CellAt(LPARAM position) const;
    void OnButtonDown(std::int32_t button, LPARAM position, bool doubleClick);
    void OnMouseMove(WPARAM keys, LPARAM position);
    void OnKeyDown(std::int32_t keyCode);
    void OnCharacter(WPARAM character);
    // again: also when the model's selection is as shown, for items that came new.
    void ShowSelection(bool again = false);
    void FitColumns();

    ui::Grid& model_;
    HWND window_;
    HWND header_ = nullptr;
    HandlerRunner run_;
    std::vector<Column> columns_;
    std::optional<std::uint64_t> shownRevision_;
    int shownDpi_ = 0;
    int itemCount_ = 0;
    bool gridLines_ = false;
    // The selection as shown: the current row and the far row.
    std::int32_t shownRow_ = -1, shownRowSel_ = -1;
    bool shownSelected_ = false;
};

}  // namespace dexlane::win32
