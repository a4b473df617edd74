// Construction and the windows of SimDesktop.
#include "platform/sim/sim_desktop.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace dexlane::sim {

namespace {

std::string Truncated(const std::string& text, std::int32_t bufferChars) {
    if (bufferChars <= 0) return {};
    return text.substr(0, static_cast<std::size_t>(bufferChars - 1));
}

constexpr ProcessId kIdleProcess = 0;
constexpr ProcessId kSystemProcess = 4;

}  // namespace

// ===== Construction =====

SimDesktop::SimDesktop() {
    Initialise();
}

SimDesktop::SimDesktop(const std::filesystem::path& sandbox) : files_(sandbox) {
    Initialise();
}

SimDesktop::~SimDesktop() = default;

void SimDesktop::Initialise() {
    processes_[kIdleProcess] = {"", true, true};
    processes_[kSystemProcess] = {"", true, true};
    shellProcess_ = nextProcess_;
    processes_[nextProcess_] = {"C:\\WINDOWS\\explorer.exe"};
    nextProcess_ += 4;
    ownProcess_ = nextProcess_;
    processes_[nextProcess_] = {JoinPath(programFolder_, "dexlane.exe")};
    nextProcess_ += 4;

    const std::pair<const char*, const char*> kEnvironment[] = {
        {"TEMP", "C:\\WINDOWS\\TEMP"},
        {"TMP", "C:\\WINDOWS\\TEMP"},
        {"SystemRoot", "C:\\WINDOWS"},
        {"windir", "C:\\WINDOWS"},
        {"ProgramFiles", "C:\\Program Files"},
        {"USERPROFILE", "C:\\Documents and Settings\\User"},
        {"USERNAME", "User"},
    };
    for (const auto& [name, value] : kEnvironment) SetEnvironmentVariable(name, value);
    for (const auto* folder : {"C:\\WINDOWS\\TEMP", "C:\\Documents and Settings\\User\\Desktop"})
        (void)files_.CreateFolders(folder);  // the store starts empty: making a folder cannot fail
    (void)files_.CreateFolders(programFolder_);
}

void SimDesktop::Record(EntryKind kind, WindowHandle window, std::vector<std::int64_t> numbers,
                        std::string text) {
    timeline_.Record(clock_.Now(), kind, window, std::move(numbers), std::move(text));
}

// ===== Window queries =====

void SimDesktop::EnumerateWindows(const WindowVisitor& visit) {
    Record(EntryKind::EnumWindows);
    const std::vector<WindowHandle> snapshot = windows_.ZOrder();
    for (const auto window : snapshot)
        if (windows_.Alive(window) && !visit(window)) break;
}

WindowHandle SimDesktop::WindowAtPoint(Point pt) {
    return windows_.AtPoint(pt);
}

WindowHandle SimDesktop::RootAncestor(WindowHandle window) {
    return windows_.Root(window);
}

WindowHandle SimDesktop::ParentOrOwner(WindowHandle window) {
    const SimWindow* state = windows_.Find(window);
    if (state == nullptr) return 0;
    if (state->parent != 0) return state->parent;
    return windows_.Alive(state->details.owner) ? state->details.owner : 0;
}

WindowHandle SimDesktop::ForegroundWindow() {
    return windows_.Foreground();
}

std::int32_t SimDesktop::CaptionLength(WindowHandle window) {
    const SimWindow* state = windows_.Find(window);
    return state == nullptr ? 0 : static_cast<std::int32_t>(state->details.caption.size());
}

std::string SimDesktop::Caption(WindowHandle window, std::int32_t bufferChars) {
    const SimWindow* state = windows_.Find(window);
    return state == nullptr ? std::string() : Truncated(state->details.caption, bufferChars);
}

std::string SimDesktop::UnicodeCaption(WindowHandle window) {
    const SimWindow* state = windows_.Find(window);
    if (state == nullptr) return {};
    return state->details.unicodeCaption.empty() ? AnsiToUtf8(state->details.caption) : state->details.unicodeCaption;
}

std::string SimDesktop::ClassName(WindowHandle window, std::int32_t bufferChars) {
    const SimWindow* state = windows_.Find(window);
    return state == nullptr ? std::string() : Truncated(state->details.className, bufferChars);
}

Rect SimDesktop::WindowRect(WindowHandle window) {
    return windows_.CurrentRect(window);
}

ProcessId SimDesktop::WindowProcess(WindowHandle window) {
    const SimWindow* state = windows_.Find(window);
    return state == nullptr ? 0 : state->details.process;
}

bool SimDesktop::IsMinimized(WindowHandle window) {
    const SimWindow* state = windows_.Find(window);
    return state != nullptr && state->details.minimized;
}

bool SimDesktop::IsMaximized(WindowHandle window) {
    const SimWindow* state = windows_.Find(window);
    return state != nullptr && state->details.maximized && !state->details.minimized;
}

bool SimDesktop::IsWindowAlive(WindowHandle window) {
    return windows_.Alive(window);
}

Rect SimDesktop::ClientArea(WindowHandle window) {
    const std::int32_t frame = SystemMetric(sm::CxSizeFrame), caption = SystemMetric(sm::CyCaption);
    const Rect r = WindowRect(window);
    if (r.Width() < 2 * frame || r.Height() < 2 * frame + caption) return {r.left, r.top, r.left, r.top};
    return {r.left + frame, r.top + frame + caption, r.right - frame, r.bottom - frame};
}

bool SimDesktop::IsVisible(WindowHandle window) {
    const SimWindow* state = windows_.Find(window);
    return state != nullptr && state->details.visible;
}

// ===== Window handling =====

bool SimDesktop::WaitUntilReady(WindowHandle window, std::uint32_t limitMs) {
    const Tick start = clock_.Now();
    const auto busy = windowBusyUntil_.find(window);
    const std::int64_t busyFor =
        busy != windowBusyUntil_.end() && windows_.Alive(window) ? std::max<std::int64_t>(0, clock_.ElapsedAt(busy->second) - clock_.Elapsed()) : 0;
    const std::int64_t waited = std::min<std::int64_t>(busyFor, limitMs);
    AdvanceClockBy(waited);
    const bool ready = waited == busyFor;
    timeline_.Record(start, EntryKind::WaitUntilReady, window, {limitMs, waited, ready ? 1 : 0});
    return ready;
}

bool SimDesktop::BringToForeground(WindowHandle window) {
    Record(EntryKind::SetForegroundWindow, window);
    const WindowHandle root = windows_.Root(window);
    if (root == 0) return false;
    windows_.Raise(root);
    windows_.SetForeground(root);
    return true;
}

bool SimDesktop::MoveWindowTo(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, bool /*repaint*/) {
    Record(EntryKind::MoveWindow, window, {x, y, width, height});
    SimWindow* state = windows_.Find(window);
    if (state == nullptr) return false;
    // The window manager keeps positions and sizes in the 16-bit range it
    // draws in; recorded values from a damaged file can be anything.
    const auto coordinate = [](std::int32_t value) { return std::clamp(value, -32768, 32767); };
    const auto extent = [](std::int32_t value) { return std::clamp(value, 0, 32767); };
    const std::int32_t left = coordinate(x), top = coordinate(y);
    const Rect rect{left, top, left + extent(width), top + extent(height)};
    // As on Windows, a placement changes no state: a minimized window stays
    // parked (its icon moves, which is not modelled), a maximized one moves but
    // stays maximized, and both restore to the rectangle they had before.
    if (state->details.minimized) return true;
    if (!state->details.maximized) state->normalRect = rect;
    windows_.Move(window, rect);
    return true;
}

void SimDesktop::SendSystemCommand(WindowHandle window, std::uint32_t command) {
    Record(EntryKind::SendMessage, window, {wm::SysCommand, command});
    if (windows_.Alive(window)) ApplySystemCommand(window, command);
}

bool SimDesktop::PostSystemCommand(WindowHandle window, std::uint32_t command) {
    Record(EntryKind::PostMessage, window, {wm::SysCommand, command});
    if (!windows_.Alive(window)) return false;
    queue_.Add(clock_.Elapsed(), [this, window, command] {
        if (windows_.Alive(window)) ApplySystemCommand(window, command);
    });
    return true;
}

void SimDesktop::ApplySystemCommand(WindowHandle window, std::uint32_t command) {
    SimWindow& state = *windows_.Find(window);
    if (state.parent != 0) return;  // child windows ignore window-frame commands
    switch (command & 0xFFF0) {     // the low four bits are the system's own
        case sc::Restore:
            if (state.details.minimized) {
                state.details.minimized = false;  // back to maximized when it was
            } else if (state.details.maximized) {
                state.details.maximized = false;
                windows_.Move(window, state.normalRect);
            }
            break;
        case sc::Minimize:
            state.details.minimized = true;
            if (windows_.Foreground() == window) ActivateNextAfter(window);
            break;
        case sc::Maximize:
            state.details.minimized = false;
            if (!state.details.maximized) {
                state.details.maximized = true;
                state.normalRect = state.details.rect;
                windows_.Move(window, WorkArea());
            }
            break;
        case sc::Close:
            CloseWindowByCommand(window);
            break;
        default:
            break;
    }
}

void SimDesktop::CloseWindowByCommand(WindowHandle window) {
    const WindowSpec& details = windows_.Find(window)->details;
    if (details.refusesToClose) return;
    const ProcessId process = details.process;
    const bool exits = details.exitsOnClose && process != ownProcess_ && process != shellProcess_;
    DestroyWindow(window);
    if (exits) EndProcessNow(process);
}

void SimDesktop::ActivateNextAfter(WindowHandle closing) {
    windows_.SetForeground(windows_.TopmostActivatable(closing));
}

// ===== Test driver: windows =====

WindowHandle SimDesktop::CreateTopLevelWindow(const WindowSpec& details) {
    WindowSpec placed = details;
    if (placed.process == 0) placed.process = shellProcess_;
    const WindowHandle window = windows_.Create(placed, 0);
    if (placed.maximized) windows_.Move(window, WorkArea());
    Record(EntryKind::WindowCreated, window, {}, placed.className);
    if (placed.visible && !placed.minimized && placed.takesForeground) windows_.SetForeground(window);
    if (placed.process == ownProcess_) {
        // A copy: a procedure may remove its own hook.
        const auto creationHooks = creationHooks_;
        for (const auto& [hook, procedure] : creationHooks)
            if (creationHooks_.contains(hook)) procedure(window);
    }
    return window;
}

WindowHandle SimDesktop::CreateChildWindow(WindowHandle parent, const WindowSpec& details) {
    const SimWindow* parentState = windows_.Find(parent);
    if (parentState == nullptr) throw std::logic_error("CreateChildWindow: the parent window does not exist");
    WindowSpec placed = details;
    placed.process = parentState->details.process;
    const WindowHandle window = windows_.Create(placed, parent);
    Record(EntryKind::WindowCreated, window, {}, placed.className);
    return window;
}

void SimDesktop::DestroyWindow(WindowHandle window) {
    const WindowHandle foreground = windows_.Foreground();
    for (const auto gone : windows_.Destroy(window)) {
        Record(EntryKind::WindowDestroyed, gone);
        arrivedKeys_.erase(gone);
    }
    if (foreground != 0 && !windows_.Alive(foreground)) ActivateNextAfter(0);
}

void SimDesktop::SetCaptionNow(WindowHandle window, const std::string& caption) {
    SimWindow* state = windows_.Find(window);
    if (state == nullptr) return;
    state->details.caption = caption;
    state->details.unicodeCaption.clear();
    Record(EntryKind::CaptionChanged, window, {}, caption);
}

void SimDesktop::PlaceWindow(WindowHandle window, Rect rect) {
    SimWindow* state = windows_.Find(window);
    if (state == nullptr) return;
    state->normalRect = rect;
    windows_.Move(window, rect);
}

void SimDesktop::SetVisible(WindowHandle window, bool visible, bool activate) {
    SimWindow* state = windows_.Find(window);
    if (state == nullptr) return;
    state->details.visible = visible;
    if (!visible && windows_.Foreground() == window) ActivateNextAfter(window);
    if (visible && activate && state->parent == 0) {
        windows_.Raise(window);
        windows_.SetForeground(window);
    }
}

void SimDesktop::SetForegroundByUser(WindowHandle window) {
    Record(EntryKind::UserAction, window, {}, "Activate");
    const WindowHandle root = windows_.Root(window);
    if (root == 0) return;
    windows_.Raise(root);
    windows_.SetForeground(root);
}

void SimDesktop::SetTopmost(WindowHandle window, bool topmost) {
    SimWindow* state = windows_.Find(window);
    if (state == nullptr || state->parent != 0 || state->details.topmost == topmost) return;
    state->details.topmost = topmost;
    windows_.Raise(window);
}

void SimDesktop::MinimizeByUser(WindowHandle window) {
    Record(EntryKind::UserAction, window, {}, "Minimize");
    if (windows_.Alive(window)) ApplySystemCommand(window, sc::Minimize);
}

void SimDesktop::MaximizeByUser(WindowHandle window) {
    Record(EntryKind::UserAction, window, {}, "Maximize");
    if (windows_.Alive(window)) ApplySystemCommand(window, sc::Maximize);
}

void SimDesktop::RestoreByUser(WindowHandle window) {
    Record(EntryKind::UserAction, window, {}, "Restore");
    if (windows_.Alive(window)) ApplySystemCommand(window, sc::Restore);
}

ShellSurfaces SimDesktop::CreateShellSurfaces(bool tabControlButtons) {
    constexpr std::int32_t W = kScreenWidth, H = kScreenHeight, bar = 30;
    constexpr Rect screen{0, 0, W, H}, strip{100, H - bar, W - 150, H};
    ShellSurfaces shell;
    shell.desktop = CreateTopLevelWindow({.caption = "Program Manager",
                                          .className = "Progman",
                                          .rect = screen,
                                          .takesForeground = false,
                                          .bottomMost = true});
    const WindowHandle view =
        CreateChildWindow(shell.desktop, {.className = "SHELLDLL_DefView", .rect = screen});
    shell.desktopIcons =
        CreateChildWindow(view, {.caption = "FolderView", .className = "SysListView32", .rect = screen});
    shell.taskbar = CreateTopLevelWindow({.className = "Shell_TrayWnd",
                                          .rect = {0, H - bar, W, H},
                                          .takesForeground = false,
                                          .topmost = true});
    shell.startButton = CreateChildWindow(
        shell.taskbar, {.caption = "start", .className = "Button", .rect = {0, H - bar, 100, H}});
    shell.taskStrip = CreateChildWindow(shell.taskbar, {.className = "MSTaskSwWClass", .rect = strip});
    shell.taskButtons = CreateChildWindow(
        shell.taskStrip, {.caption = "Running Applications",
                          .className = tabControlButtons ? "SysTabControl32" : "ToolbarWindow32",
                          .rect = strip});
    shell.notificationArea =
        CreateChildWindow(shell.taskbar, {.className = "TrayNotifyWnd", .rect = {W - 150, H - bar, W, H}});
    shell.startMenu = CreateTopLevelWindow({.className = "BaseBar",
                                            .rect = {0, H - bar - 420, 300, H - bar},
                                            .visible = false,
                                            .takesForeground = false,
                                            .topmost = true});
    return shell;
}

void SimDesktop::ReuseHandleForNextWindow(WindowHandle deadWindow) {
    if (windows_.Alive(deadWindow))
        throw std::logic_error("ReuseHandleForNextWindow: the window is still alive");
    windows_.ReuseHandleNext(deadWindow);
}

std::string SimDesktop::DescribeWindows() const {
    std::string text;
    const std::function<void(WindowHandle, int)> describe = [&](WindowHandle window, int depth) {
        const SimWindow& state = *windows_.Find(window);
        const WindowSpec& details = state.details;
        const Rect r = windows_.CurrentRect(window);
        char line[160];
        std::snprintf(line, sizeof line, "0x%llX (%d,%d)-(%d,%d) pid %u",
                      static_cast<unsigned long long>(window), r.left, r.top, r.right, r.bottom,
                      details.process);
        text += std::string(static_cast<std::size_t>(depth) * 2, ' ') + line + " \"" + details.caption +
                "\" " + details.className;
        const std::pair<bool, const char*> flags[] = {
            {!details.visible, " hidden"},
            {details.minimized, " minimized"},
            {details.maximized, " maximized"},
            {details.topmost, " topmost"},
            {windows_.Foreground() == window, " foreground"},
        };
        for (const auto& [set, name] : flags)
            if (set) text += name;
        text += "\n";
        for (auto child = state.children.rbegin(); child != state.children.rend(); ++child)
            describe(*child, depth + 1);
    };
    for (const auto window : windows_.ZOrder()) describe(window, 0);
    return text;
}

std::vector<ArrivedKey> SimDesktop::KeysArrivedIn(WindowHandle window) const {
    const auto it = arrivedKeys_.find(window);
    return it == arrivedKeys_.end() ? std::vector<ArrivedKey>{} : it->second;
}

std::string SimDesktop::TextArrivedIn(WindowHandle window) const {
    return TextOfKeys(KeysArrivedIn(window));
}

}  // namespace dexlane::sim
