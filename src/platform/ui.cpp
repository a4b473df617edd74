#include "platform/ui.h"

#include <algorithm>

#include "platform/grid_cells.h"
#include "platform/unicode_text.h"

namespace dexlane::ui {

namespace {

constexpr std::int64_t kTwipsPerInch = 1440;

// a * b / c rounded to the nearest, a half away from zero.
std::int32_t ScaledRounded(std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::int64_t product = a * b;
    return static_cast<std::int32_t>((product + (product < 0 ? -c / 2 : c / 2)) / c);
}

}  // namespace

std::int32_t TwipsToPixels(std::int32_t twips, std::int32_t dpi) {
    return ScaledRounded(twips, dpi, kTwipsPerInch);
}

std::int32_t PixelsToTwips(std::int32_t pixels, std::int32_t dpi) {
    return ScaledRounded(pixels, kTwipsPerInch, dpi);
}

Control::Control(Form& owner, std::string name, ControlKind kind, TwipsRect bounds)
    : owner_(owner), name_(std::move(name)), kind_(kind), bounds_(bounds) {
    owner_.Register(*this);
}

void Control::SetText(std::string text) {
    text_ = std::move(text);
    Changed();
}

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Changed();
}

void Control::SetVisible(bool visible) {
    visible_ = visible;
    Changed();
}

void Control::SetBounds(TwipsRect bounds) {
    bounds_ = bounds;
    Changed();
}

void Control::SetToolTip(std::string tip) {
    toolTip_ = std::move(tip);
    Changed();
}

void Control::SetBackColour(std::optional<Colour> colour) {
    backColour_ = colour;
    Changed();
}

void Control::SetRegion(std::optional<RoundedRegion> region) {
    region_ = region;
    Changed();
}

void Control::Focus() {
    owner_.SetFocusedControl(this);
    owner_.Kit().Focus(*this);
}

void Control::Changed() { owner_.Kit().ControlChanged(*this); }

Label::Label(Form& owner, std::string name, TwipsRect bounds, std::string text)
    : Control(owner, std::move(name), ControlKind::Label, bounds) {
    SetText(std::move(text));
}

void Label::SetBorder(bool border) {
    border_ = border;
    Changed();
}

Image::Image(Form& owner, std::string name, TwipsRect bounds, PictureName picture)
    : Control(owner, std::move(name), ControlKind::Image, bounds), picture_(std::move(picture)) {}

void Image::SetPicture(PictureName picture) {
    picture_ = std::move(picture);
    Changed();
}

Button::Button(Form& owner, std::string name, TwipsRect bounds, std::string text)
    : Control(owner, std::move(name), ControlKind::Button, bounds) {
    SetText(std::move(text));
}

void Button::SetDefault(bool isDefault) {
    isDefault_ = isDefault;
    Changed();
}

void Button::SetCancel(bool isCancel) {
    isCancel_ = isCancel;
    Changed();
}

void Button::SetPicture(PictureName picture) {
    picture_ = std::move(picture);
    Changed();
}

void Button::SetDisabledPicture(PictureName picture) {
    disabledPicture_ = std::move(picture);
    Changed();
}

void Button::Click() {
    if (Enabled() && OnClick) OnClick();
}

TextBox::TextBox(Form& owner, std::string name, TwipsRect bounds)
    : Control(owner, std::move(name), ControlKind::TextBox, bounds) {}

void TextBox::SetPasswordChar(char c) {
    passwordChar_ = c;
    Changed();
}

void TextBox::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    Changed();
}

void TextBox::Select(std::int32_t start, std::int32_t length) {
    const auto size = static_cast<std::int32_t>(Text().size());
    selStart_ = std::clamp(start, 0, size);
    selLength_ = std::clamp(length, 0, size - selStart_);
    Changed();
}

void TextBox::TakeUserText(std::string text) {
    const auto size = static_cast<std::int32_t>(text.size());
    StoreText(std::move(text));
    selStart_ = size;
    selLength_ = 0;
}

std::string TextBox::Admitted(std::string_view text) const {
    if (!rule_.accepts) return std::string(text);
    std::string admitted;
    for (const std::string_view character : Utf8Characters(text))
        if (rule_.accepts(character)) admitted += character;
    return admitted;
}

void TextBox::ShowRefusal() {
    Owner().Kit().ShowBalloonTip(*this, rule_.title, rule_.text);
}

CheckBox::CheckBox(Form& owner, std::string name, TwipsRect bounds, std::string text)
    : Control(owner, std::move(name), ControlKind::CheckBox, bounds) {
    SetText(std::move(text));
}

void CheckBox::SetChecked(bool checked) {
    checked_ = checked;
    Changed();
}

void CheckBox::Click() {
    if (!Enabled()) return;
    SetChecked(!checked_);
    if (OnClick) OnClick();
}

DropDownList::DropDownList(Form& owner, std::string name, TwipsRect bounds)
    : Control(owner, std::move(name), ControlKind::DropDownList, bounds) {}

void DropDownList::AddItem(std::string item) {
    items_.push_back(std::move(item));
    Changed();
}

void DropDownList::RemoveItem(std::size_t index) {
    if (index >= items_.size()) return;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    if (listIndex_ >= static_cast<std::int32_t>(items_.size())) listIndex_ = -1;
    Changed();
}

void DropDownList::Clear() {
    items_.clear();
    ClearSelection();
}

void DropDownList::SetListIndex(std::int32_t index) {
    if (index < -1 || index >= static_cast<std::int32_t>(items_.size())) index = -1;
    listIndex_ = index;
    Control::SetText(index < 0 ? std::string() : items_[static_cast<std::size_t>(index)]);
}

void DropDownList::ClearSelection() { SetListIndex(-1); }

void DropDownList::ShowDropDown(bool show) { Owner().Kit().ShowDropDown(*this, show); }

bool DropDownList::TakesKey(const KeyPress& press) const {
    const std::int32_t code = key::Code(press.keyCode);
    return press.dropDownOpen && (code == key::Enter || code == key::Escape);
}

Grid::Grid(Form& owner, std::string name, TwipsRect bounds, std::int32_t rows, std::int32_t cols,
           std::int32_t fixedRows)
    : Control(owner, std::move(name), ControlKind::Grid, bounds),
      cols_(std::max(cols, 1)),
      fixedRows_(std::max(fixedRows, 0)),
      cells_(static_cast<std::size_t>(std::max(rows, fixedRows_)),
             std::vector<std::string>(static_cast<std::size_t>(cols_))),
      columns_(static_cast<std::size_t>(cols_)),
      row_(fixedRows_),
      rowSel_(fixedRows_) {}

const std::string& Grid::TextMatrix(std::int32_t row, std::int32_t col) const {
    static const std::string kNone;
    return HasCell(row, col) ? cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] : kNone;
}

void Grid::SetTextMatrix(std::int32_t row, std::int32_t col, std::string text) {
    if (!HasCell(row, col)) return;
    auto& cell = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (cell == text) return;
    cell = std::move(text);
    Touch();
}

void Grid::AddItem(std::int32_t index) {
    index = std::clamp(index, fixedRows_, Rows());
    cells_.insert(cells_.begin() + index, std::vector<std::string>(static_cast<std::size_t>(cols_)));
    Touch();
}

void Grid::SetRows(std::int32_t rows) {
    rows = std::max(rows, fixedRows_);
    if (rows == Rows()) return;
    cells_.resize(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols_)));
    const std::int32_t last = std::max(rows - 1, fixedRows_);
    row_ = std::min(row_, last);
    rowSel_ = std::min(rowSel_, last);
    Touch();
}

void Grid::SetRow(std::int32_t row) {
    if (row < 0 || row >= Rows()) return;
    row_ = row;
    rowSel_ = row;
    selected_ = true;
    Touch();
}

void Grid::ClearSelection() {
    if (!selected_) return;
    selected_ = false;
    Touch();
}

void Grid::SetCol(std::int32_t col) {
    if (col < 0 || col >= cols_) return;
    col_ = col;
    Touch();
}

std::int32_t Grid::ColWidth(std::int32_t col) const {
    return col >= 0 && col < cols_ ? columns_[static_cast<std::size_t>(col)].width : 0;
}

void Grid::SetColWidth(std::int32_t col, std::int32_t twips) {
    if (col < 0 || col >= cols_) return;
    columns_[static_cast<std::size_t>(col)].width = twips;
    Touch();
}

std::int32_t Grid::ColAlignment(std::int32_t col) const {
    return col >= 0 && col < cols_ ? columns_[static_cast<std::size_t>(col)].alignment : 0;
}

void Grid::SetColAlignment(std::int32_t col, std::int32_t code) {
    if (col < 0 || col >= cols_) return;
    columns_[static_cast<std::size_t>(col)].alignment = code;
    Touch();
}

std::int32_t Grid::FixedAlignment(std::int32_t col) const {
    return col >= 0 && col < cols_ ? columns_[static_cast<std::size_t>(col)].fixedAlignment : 0;
}

void Grid::SetFixedAlignment(std::int32_t col, std::int32_t code) {
    if (col < 0 || col >= cols_) return;
    columns_[static_cast<std::size_t>(col)].fixedAlignment = code;
    Touch();
}

void Grid::SetGridLines(bool on) {
    gridLines_ = on;
    Touch();
}

void Grid::TakeMouseCell(std::int32_t row, std::int32_t col) {
    mouseRow_ = HasCell(row, col) ? row : -1;
    mouseCol_ = HasCell(row, col) ? col : -1;
}

bool Grid::MoveCurrentCell(std::int32_t row, std::int32_t col) {
    if (!HasCell(row, col) || (row == row_ && col == col_ && rowSel_ == row && selected_)) return false;
    row_ = row;
    col_ = col;
    rowSel_ = row;
    selected_ = true;
    Touch();
    return true;
}

void Grid::UserMouseDown(std::int32_t row, std::int32_t col, std::int32_t button) {
    TakeMouseCell(row, col);
    if ((button == mouse::Left || button == mouse::Right) && row >= fixedRows_ && MoveCurrentCell(row, col))
        SelChanged();
    if (OnMouseDown) OnMouseDown(button);
}

void Grid::UserDoubleClick() {
    if (OnDblClick) OnDblClick();
}

void Grid::UserMouseMove(std::int32_t row, std::int32_t col, bool leftHeld) {
    TakeMouseCell(row, col);
    const bool dragged = leftHeld && row >= fixedRows_ && HasCell(row, col) && row != rowSel_;
    if (dragged) {
        rowSel_ = row;
        Touch();
    }
    if (OnMouseMove) OnMouseMove();
    // After the handler, which may make the far row the current one.
    if (dragged) SelChanged();
}

void Grid::UserKeyDown(std::int32_t keyCode, std::int32_t rowsPerPage) {
    if (MovesCurrentCell(keyCode)) {
        const GridCell cell = CellAfterKey(*this, keyCode, rowsPerPage);
        if (MoveCurrentCell(cell.row, cell.col)) SelChanged();
    }
    if (OnKeyDown) OnKeyDown(keyCode);
}

void Grid::UserTypes(std::string_view character, Tick time) {
    // As in a Windows list: letters typed without a pause between them spell
    // the start of a name; the same letter again goes on to the next name
    // that starts with it.
    constexpr std::uint32_t kSearchPause = 1000;
    if (character.empty()) return;
    if (!typed_.empty() && TicksBetween(typedAt_, time) > kSearchPause) typed_.clear();
    typedAt_ = time;
    typed_ += character;
    bool sameLetter = true;
    for (std::size_t at = 0; at < typed_.size() && sameLetter; at += character.size())
        sameLetter = typed_.compare(at, character.size(), character) == 0;
    const std::string_view search = sameLetter ? character : std::string_view(typed_);
    const std::int32_t from = sameLetter && selected_ ? row_ + 1 : row_;
    const std::int32_t row = RowStartingWith(*this, search, from);
    if (row >= 0 && MoveCurrentCell(row, col_)) SelChanged();
}

bool Grid::TakesKey(const KeyPress& press) const {
    const std::int32_t code = key::Code(press.keyCode);
    return code != key::Tab && code != key::Escape;
}

void Grid::Touch() {
    ++revision_;
    Changed();
}

Timer::Timer(Form& owner, std::string name) : owner_(owner), name_(std::move(name)) {
    owner_.RegisterTimer(*this);
}

Timer::~Timer() {
    owner_.Kit().TimerGone(*this);
    owner_.UnregisterTimer(*this);
}

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    owner_.Kit().TimerChanged(*this);
}

void Timer::SetInterval(std::uint32_t milliseconds) {
    interval_ = milliseconds;
    owner_.Kit().TimerChanged(*this);
}

MenuItem::MenuItem(std::string name, std::string caption, MenuItemKind kind)
    : name_(std::move(name)), kind_(kind), caption_(std::move(caption)) {}

MenuItem& MenuItem::AddChild(std::string name, std::string caption, MenuItemKind kind) {
    children_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption), kind));
    return *children_.back();
}

void MenuItem::RemoveChildrenFrom(std::size_t index) {
    if (index < children_.size()) children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index), children_.end());
}

Form::Form(Toolkit& toolkit, std::string name, std::string caption, std::int32_t widthTwips,
           std::int32_t heightTwips)
    : toolkit_(toolkit), name_(std::move(name)), caption_(std::move(caption)),
      widthTwips_(widthTwips), heightTwips_(heightTwips) {}

Form::~Form() = default;

void Form::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    toolkit_.FormChanged(*this);
}

void Form::Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    leftTwips_ = left;
    topTwips_ = top;
    widthTwips_ = width;
    heightTwips_ = height;
    toolkit_.FormChanged(*this);
}

Button* Form::EnterButton() const {
    auto* focused = dynamic_cast<Button*>(focused_);
    if (focused != nullptr && focused->Visible()) return focused;
    for (Control* control : controls_) {
        auto* button = dynamic_cast<Button*>(control);
        if (button != nullptr && button->Visible() && button->IsDefault()) return button;
    }
    return nullptr;
}

Button* Form::EscapeButton() const {
    for (Control* control : controls_) {
        auto* button = dynamic_cast<Button*>(control);
        if (button != nullptr && button->Visible() && button->IsCancel()) return button;
    }
    return nullptr;
}

namespace {

MenuItem* FindShortcut(const std::vector<MenuItem*>& items, std::int32_t keyCode) {
    for (MenuItem* item : items) {
        if (!item->Visible()) continue;
        if (item->Shortcut() == keyCode) return item;
        std::vector<MenuItem*> children;
        for (const auto& child : item->Children()) children.push_back(child.get());
        if (MenuItem* found = FindShortcut(children, keyCode)) return found;
    }
    return nullptr;
}

}  // namespace

KeyRoute Form::RouteKey(const KeyPress& press) const {
    if (MenuItem* item = press.keyCode != 0 ? FindShortcut(menuBar_, press.keyCode) : nullptr)
        return {KeyTaker::MenuShortcut, item, nullptr};
    if (focused_ != nullptr && focused_->Visible() && focused_->TakesKey(press)) return {KeyTaker::FocusedControl};
    const std::int32_t code = key::Code(press.keyCode);
    Button* button = code == key::Enter ? EnterButton() : code == key::Escape ? EscapeButton() : nullptr;
    if (button != nullptr) return {KeyTaker::Button, nullptr, button};
    return {};
}

Control* Form::FindControl(const std::string& name) const {
    const auto it = std::find_if(controls_.begin(), controls_.end(),
                                 [&](const Control* c) { return c->Name() == name; });
    return it == controls_.end() ? nullptr : *it;
}

void Form::Show() {
    if (centred_ && !shown_) Centre();
    toolkit_.Show(*this);
}

void Form::Load() { toolkit_.Load(*this); }

void Form::Prepare() { toolkit_.Prepare(*this); }

void Form::Hide() { toolkit_.Hide(*this); }

void Form::ShowModal() {
    if (centred_ && !shown_) Centre();
    toolkit_.RunModal(*this);
}

void Form::Centre() {
    const TwipsRect area = toolkit_.WorkArea();
    const TwipsSize outer = toolkit_.OuterSize(*this);
    Move(area.left + (area.width - outer.width) / 2, area.top + (area.height - outer.height) / 2, widthTwips_,
         heightTwips_);
}

void Form::Close() {
    if (!shown_) return;
    toolkit_.Close(*this);
    OnClosed();
}

bool Form::RequestClose(CloseReason reason) {
    if (!OnCloseRequested(reason) && reason == CloseReason::User) return false;
    Close();
    return true;
}

void Form::SetTopmost(bool topmost) {
    topmost_ = topmost;
    toolkit_.FormChanged(*this);
}

void Form::SetAlpha(std::uint8_t alpha) {
    alpha_ = alpha;
    toolkit_.FormChanged(*this);
}

void Form::SetState(WindowState state) {
    state_ = state;
    toolkit_.FormChanged(*this);
}

void Form::TakePlace(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    const bool resized = width != widthTwips_ || height != heightTwips_;
    leftTwips_ = left;
    topTwips_ = top;
    widthTwips_ = width;
    heightTwips_ = height;
    if (resized) OnResized();
}

void Form::TakeState(WindowState state) {
    if (state_ == state) return;
    state_ = state;
    OnStateChanged();
}

void Form::UnregisterTimer(Timer& timer) { std::erase(timers_, &timer); }

void Form::AttachWindow(WindowHandle window, bool shown) {
    window_ = window;
    shown_ = shown;
}

void Form::SetBorder(BorderStyle border, bool closeBox, bool minimizeBox, bool maximizeBox) {
    border_ = border;
    closeBox_ = closeBox;
    minimizeBox_ = minimizeBox;
    maximizeBox_ = maximizeBox;
}

}  // namespace dexlane::ui
