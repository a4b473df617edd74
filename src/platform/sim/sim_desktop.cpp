#include "platform/sim/sim_desktop.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "platform/sim/sim_profile.h"

namespace dexlane::sim {

namespace {

std::string Upper(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Truncated(const std::string& text, std::int32_t bufferChars) {
    if (bufferChars <= 0) return {};
    return text.substr(0, static_cast<std::size_t>(bufferChars - 1));
}

constexpr ProcessId kIdleProcess = 0;
constexpr ProcessId kSystemProcess = 4;

}  // namespace

// ===== Sandbox =====

Sandbox::Sandbox() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dexlane-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a sandbox folder");
    path_ = pattern;
}

Sandbox::~Sandbox() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

// ===== Construction =====

SimDesktop::SimDesktop() : ownSandbox_(std::make_unique<Sandbox>()), files_(ownSandbox_->Path()) {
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
        files_.CreateFolders(folder);
    files_.CreateFolders(programFolder_);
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
    return windows_.Alive(state->spec.owner) ? state->spec.owner : 0;
}

WindowHandle SimDesktop::ForegroundWindow() {
    return windows_.Foreground();
}

std::int32_t SimDesktop::CaptionLength(WindowHandle window) {
    const SimWindow* state = windows_.Find(window);
    return state == nullptr ? 0 : static_cast<std::int32_t>(state->spec.caption.size());
}

std::string SimDesktop::Caption(WindowHandle window, std::int32_t bufferChars) {
    const SimWindow* state = windows_.Find(window);
    return state == nullptr ? std::string() : Truncated(state->spec.caption, bufferChars);
}

std::string SimDesktop::ClassName(WindowHandle window, std::int32_t bufferChars) {
    const SimWindow* state = windows_.Find(window);
    return state == nullptr ? std::string() : Truncated(state->spec.className, bufferChars);
}

Rect SimDesktop::WindowRect(WindowHandle window) {
    return windows_.CurrentRect(window);
}

ProcessId SimDesktop::WindowProcess(WindowHandle window) {
    const SimWindow* state = windows_.Find(window);
    return state == nullptr ? 0 : state->spec.process;
}

bool SimDesktop::IsMinimized(WindowHandle window) {
    const SimWindow* state = windows_.Find(window);
    return state != nullptr && state->spec.minimized;
}

bool SimDesktop::IsMaximized(WindowHandle window) {
    const SimWindow* state = windows_.Find(window);
    return state != nullptr && state->spec.maximized && !state->spec.minimized;
}

bool SimDesktop::IsWindowAlive(WindowHandle window) {
    return windows_.Alive(window);
}

// ===== Window handling =====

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
    const Rect rect{x, y, x + width, y + height};
    state->spec.maximized = false;  // an explicit placement ends the maximized state
    state->normalRect = rect;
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
            if (state.spec.minimized) {
                state.spec.minimized = false;  // back to maximized when it was
            } else if (state.spec.maximized) {
                state.spec.maximized = false;
                windows_.Move(window, state.normalRect);
            }
            break;
        case sc::Minimize:
            state.spec.minimized = true;
            if (windows_.Foreground() == window) ActivateNextAfter(window);
            break;
        case sc::Maximize:
            state.spec.minimized = false;
            if (!state.spec.maximized) {
                state.spec.maximized = true;
                state.normalRect = state.spec.rect;
                windows_.Move(window, workArea_);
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
    if (windows_.Find(window)->spec.refusesToClose) return;
    DestroyWindow(window);
}

void SimDesktop::ActivateNextAfter(WindowHandle closing) {
    windows_.SetForeground(windows_.TopmostActivatable(closing));
}

// ===== Test driver: windows =====

WindowHandle SimDesktop::CreateTopLevelWindow(const WindowSpec& spec) {
    WindowSpec placed = spec;
    if (placed.process == 0) placed.process = shellProcess_;
    const WindowHandle window = windows_.Create(placed, 0);
    if (placed.maximized) windows_.Move(window, workArea_);
    Record(EntryKind::WindowCreated, window, {}, placed.className);
    if (placed.visible && !placed.minimized && placed.takesForeground) windows_.SetForeground(window);
    return window;
}

WindowHandle SimDesktop::CreateChildWindow(WindowHandle parent, const WindowSpec& spec) {
    const SimWindow* parentState = windows_.Find(parent);
    if (parentState == nullptr) throw std::logic_error("CreateChildWindow: the parent window does not exist");
    WindowSpec placed = spec;
    placed.process = parentState->spec.process;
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
    state->spec.caption = caption;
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
    state->spec.visible = visible;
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

std::vector<ArrivedKey> SimDesktop::KeysArrivedIn(WindowHandle window) const {
    const auto it = arrivedKeys_.find(window);
    return it == arrivedKeys_.end() ? std::vector<ArrivedKey>{} : it->second;
}

std::string SimDesktop::TextArrivedIn(WindowHandle window) const {
    return TextOfKeys(KeysArrivedIn(window));
}

// ===== Processes =====

std::vector<ProcessId> SimDesktop::EnumerateProcesses(std::size_t capacity) {
    std::vector<ProcessId> ids;
    for (const auto& [pid, process] : processes_)
        if (process.alive && ids.size() < capacity) ids.push_back(pid);
    Record(EntryKind::EnumProcesses, 0,
           {static_cast<std::int64_t>(capacity), static_cast<std::int64_t>(ids.size())});
    return ids;
}

std::string SimDesktop::ProcessProgramFile(ProcessId process) {
    const auto it = processes_.find(process);
    return it == processes_.end() || !it->second.alive ? std::string() : it->second.programFile;
}

bool SimDesktop::EndProcess(ProcessId process) {
    if (process == ownProcess_) throw std::logic_error("EndProcess: the program ended its own process");
    const auto it = processes_.find(process);
    const bool ends = it != processes_.end() && it->second.alive && !it->second.protectedFromEnd;
    Record(EntryKind::EndProcess, 0, {process, ends ? 1 : 0});
    if (!ends) return false;
    it->second.alive = false;
    std::vector<WindowHandle> ownWindows;
    for (const auto window : windows_.ZOrder())
        if (windows_.Find(window)->spec.process == process) ownWindows.push_back(window);
    for (const auto window : ownWindows) DestroyWindow(window);
    return true;
}

ProcessId SimDesktop::StartProcess(const std::string& programFile) {
    const ProcessId pid = nextProcess_;
    nextProcess_ += 4;
    processes_[pid] = {programFile};
    Record(EntryKind::ProcessStarted, 0, {pid}, programFile);
    return pid;
}

Application SimDesktop::StartApplication(const std::string& programFile, WindowSpec spec) {
    spec.process = StartProcess(programFile);
    return {spec.process, CreateTopLevelWindow(spec)};
}

void SimDesktop::ProtectProcess(ProcessId process) {
    const auto it = processes_.find(process);
    if (it != processes_.end()) it->second.protectedFromEnd = true;
}

bool SimDesktop::ProcessAlive(ProcessId process) const {
    const auto it = processes_.find(process);
    return it != processes_.end() && it->second.alive;
}

// ===== System =====

std::int32_t SimDesktop::SystemMetric(std::int32_t index) {
    if (const auto it = metrics_.find(index); it != metrics_.end()) return it->second;
    switch (index) {
        case sm::CxScreen:
            return kScreenWidth;
        case sm::CyScreen:
            return kScreenHeight;
        default:
            return 0;
    }
}

Rect SimDesktop::WorkArea() {
    return workArea_;
}

std::optional<std::string> SimDesktop::EnvironmentVariable(const std::string& name) {
    const auto it = environment_.find(Upper(name));
    if (it == environment_.end()) return std::nullopt;
    return it->second.second;
}

void SimDesktop::SetEnvironmentVariable(const std::string& name, std::optional<std::string> value) {
    if (value)
        environment_[Upper(name)] = {name, *value};
    else
        environment_.erase(Upper(name));
}

std::string SimDesktop::ExpandEnvironment(const std::string& text) {
    std::string expanded;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find('%', at);
        const auto close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
        if (close == std::string::npos) {
            expanded += text.substr(at);
            break;
        }
        const auto value = EnvironmentVariable(text.substr(open + 1, close - open - 1));
        if (value) {
            expanded += text.substr(at, open - at) + *value;
            at = close + 1;
        } else {
            // An unknown name stays as written; its closing '%' may open the next name.
            expanded += text.substr(at, close - at);
            at = close;
        }
    }
    return expanded;
}

void SimDesktop::SetProgramFolder(const std::string& folder) {
    programFolder_ = folder;
    processes_[ownProcess_].programFile = JoinPath(folder, "dexlane.exe");
    files_.CreateFolders(folder);
}

void SimDesktop::SetLocalDateTime(DateTime dateTime) {
    dateTime_ = dateTime;
    dateTimeSetAt_ = clock_.Elapsed();
}

std::string SimDesktop::LocalDateTimeText() {
    using namespace std::chrono;
    const year_month_day date{year{dateTime_.year}, month{static_cast<unsigned>(dateTime_.month)},
                              day{static_cast<unsigned>(dateTime_.day)}};
    const auto start =
        sys_days(date) + hours(dateTime_.hour) + minutes(dateTime_.minute) + seconds(dateTime_.second);
    const auto now = floor<seconds>(start + milliseconds(clock_.Elapsed() - dateTimeSetAt_));
    const auto today = floor<days>(now);
    const year_month_day ymd(today);
    const hh_mm_ss time(now - today);
    const auto hour = time.hours().count();
    const auto hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char text[48];
    std::snprintf(text, sizeof text, "%u/%u/%d %ld:%02ld:%02ld %s", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<long>(hour12),
                  static_cast<long>(time.minutes().count()), static_cast<long>(time.seconds().count()),
                  hour < 12 ? "AM" : "PM");
    return text;
}

// ===== Shell =====

bool SimDesktop::ShellOpen(const std::string& target) {
    Record(EntryKind::ShellOpen, 0, {}, target);
    openedTargets_.push_back(target);
    return onShellOpen_ ? onShellOpen_(target) : true;
}

bool SimDesktop::CreateShortcut(const std::string& linkPath, const std::string& targetPath,
                                const std::string& workingFolder) {
    Record(EntryKind::CreateShortcut, 0, {}, linkPath + " -> " + targetPath);
    // The link is a real file so that its existence can be tested like any other.
    if (WriteAllBytes(files_, linkPath, targetPath + "\r\n" + workingFolder + "\r\n") != FileStatus::Ok)
        return false;
    shortcuts_.push_back({linkPath, targetPath, workingFolder});
    return true;
}

void SimDesktop::NotifyShellItemCreated(const std::string& path) {
    Record(EntryKind::ShellNotify, 0, {}, path);
    notifications_.push_back(path);
}

bool SimDesktop::AddTrayIcon(const std::string& tip, std::function<void(TrayEvent)> handler) {
    Record(EntryKind::AddTrayIcon, 0, {}, tip);
    if (failTray_ || trayHandler_) return false;  // the shell refuses a second icon of the same id
    trayHandler_ = std::move(handler);
    trayTip_ = tip;
    return true;
}

void SimDesktop::RemoveTrayIcon() {
    Record(EntryKind::RemoveTrayIcon);
    trayHandler_ = nullptr;
    trayTip_.clear();
}

void SimDesktop::ClickTrayIcon(TrayEvent event) {
    Record(EntryKind::UserAction, 0, {static_cast<std::int64_t>(event)}, "TrayIcon");
    if (!trayHandler_) throw std::logic_error("ClickTrayIcon: there is no tray icon");
    if (inChange_) throw std::logic_error("ClickTrayIcon: the program's own windows are used from At/After");
    const auto handler = trayHandler_;  // the handler may remove the icon
    handler(event);
    RunIdleLoop();
}

void SimDesktop::MarkShellWindow(WindowHandle window, bool busy) {
    auto it = std::find_if(shellItems_.begin(), shellItems_.end(),
                           [&](const ShellItem& i) { return i.window == window; });
    if (it == shellItems_.end()) it = shellItems_.insert(shellItems_.end(), ShellItem{window});
    it->busy = busy;
    it->busyUntil.reset();
}

void SimDesktop::SetShellWindowBusyUntil(WindowHandle window, Tick until) {
    MarkShellWindow(window, false);
    std::find_if(shellItems_.begin(), shellItems_.end(), [&](const ShellItem& i) {
        return i.window == window;
    })->busyUntil = until;
}

bool SimDesktop::IsShellItemBusy(const ShellItem& item) const {
    return item.busy || (item.busyUntil && static_cast<std::int32_t>(*item.busyUntil - clock_.Now()) > 0);
}

class SimDesktop::ShellList : public ShellWindowList {
public:
    ShellList(SimDesktop& desktop, std::vector<WindowHandle> windows)
        : desktop_(desktop), windows_(std::move(windows)) {}
    std::size_t Count() override { return windows_.size(); }
    WindowHandle ItemWindow(std::size_t index) override {
        return index < windows_.size() ? windows_[index] : 0;
    }
    bool ItemBusy(std::size_t index) override {
        if (index >= windows_.size()) return false;
        const auto& items = desktop_.shellItems_;
        const auto it = std::find_if(items.begin(), items.end(),
                                     [&](const ShellItem& i) { return i.window == windows_[index]; });
        const bool busy = it != items.end() && desktop_.IsShellItemBusy(*it);
        if (busy) desktop_.AdvanceClockBy(desktop_.busyQueryMs_);
        return busy;
    }

private:
    SimDesktop& desktop_;
    std::vector<WindowHandle> windows_;
};

std::unique_ptr<ShellWindowList> SimDesktop::OpenShellWindows() {
    if (!shellWindowsAvailable_) return nullptr;
    std::vector<WindowHandle> windows;
    for (const auto& item : shellItems_)
        if (windows_.Alive(item.window)) windows.push_back(item.window);
    return std::make_unique<ShellList>(*this, std::move(windows));
}

// ===== Files and settings =====

std::string SimDesktop::ReadProfileString(const std::string& file, const std::string& section,
                                          const std::string& key, const std::string& fallback) {
    return ReadProfile(files_, file, section, key, fallback);
}

bool SimDesktop::WriteProfileString(const std::string& file, const std::string& section,
                                    const std::string& key, const std::string& value) {
    Record(EntryKind::WriteProfile, 0, {}, file + "|" + section + "|" + key + "=" + value);
    return WriteProfile(files_, file, section, key, value);
}

}  // namespace dexlane::sim
