// One native child window of a form, kept in step with its model control.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/win32/win32_toolkit_grid.h"
#include "platform/win32/win32_toolkit_metrics.h"
#include "platform/win32/win32_toolkit_paint.h"
#include "platform/win32/win32_toolkit_pictures.h"
#include "platform/win32/win32_toolkit_tooltips.h"

namespace dexlane::win32 {

class NativeControl {
public:
    // Kinds that have a native counterpart yet; the others are left out of the window.
    static bool Supports(ui::ControlKind kind);

    // run: runs the model's handlers for events that do not come as commands.
    NativeControl(ui::Control& model, HWND form, int id, const TwipsScale& scale, HandlerRunner run);
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;
    ~NativeControl();

    ui::Control& Model() const { return model_; }
    HWND Handle() const { return window_; }
    int Id() const { return id_; }
    bool IsPushButton() const { return model_.Kind() == ui::ControlKind::Button; }
    bool IsOwnerDrawn() const { return shown_.ownerDrawn; }

    // Applies every property of the model that differs from what the window shows.
    void Sync(const TwipsScale& scale, ToolTips& tips);
    // Places the control again, for example at a new dots-per-inch value.
    void Place(const TwipsScale& scale, ToolTips& tips);

    // A WM_COMMAND notification of this control.
    static bool IsFocusNotification(ui::ControlKind kind, WORD code);
    // Hands what the user did to the model; its handler may run and close the form.
    void OnCommand(WORD code);
    // A WM_NOTIFY of this control; a result when it was handled.
    std::optional<LRESULT> OnNotify(NMHDR& header);
    // Paints an owner-drawn face (a picture or coloured button, an image);
    // formColour: the form's back colour, none for the system's.
    void Draw(const DRAWITEMSTRUCT& item, Pictures& pictures, std::optional<ui::Colour> formColour,
              int dpi) const;
    // The colour behind the control's text (WM_CTLCOLOR...); none for the system's.
    std::optional<ui::Colour> TextBackColour(std::optional<ui::Colour> formColour) const;

private:
    // What the native window shows now, to apply only what changed.
    struct Shown {
        std::string text;
        bool enabled = true;
        bool visible = false;
        RECT rect{};
        std::string toolTip;
        bool checked = false;
        char passwordChar = 0;
        bool readOnly = false;
        std::int32_t selectionStart = 0;
        std::int32_t selectionLength = 0;
        std::vector<std::string> items;
        std::int32_t listIndex = -1;
        bool ownerDrawn = false;
        std::string picture;
        std::optional<ui::Colour> backColour;
        bool border = false;
        std::optional<ui::RoundedRegion> region;
    };

    void SyncText();
    void SyncLook();
    // Takes out of the box what its character rule refuses; true when there was any.
    bool KeepOutRefused(const ui::TextBox& box);
    void SetStyleBits(LONG_PTR mask, LONG_PTR bits);
    void SyncKindSpecific(const TwipsScale& scale);
    RECT PixelRect(const TwipsScale& scale) const;

    ui::Control& model_;
    int id_;
    HWND window_;
    std::unique_ptr<GridView> grid_;
    Shown shown_;
    bool applying_ = false;  // our own changes raise notifications too
    // The model is taking what the user did, which the window already shows;
    // the model's notifications meanwhile must not write its old state back.
    bool takingInput_ = false;
};

}  // namespace dexlane::win32
