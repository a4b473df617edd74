// Processes, system values, the shell and settings of SimDesktop.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_profile.h"

namespace dexlane::sim {

namespace {

std::string Upper(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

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
    if (ends) EndProcessNow(process);
    return ends;
}

StartUpTurn SimDesktop::LockStartUp(std::uint32_t waitMs) {
    const std::int64_t start = clock_.Elapsed();
    const auto elapsedAt = [&](Tick tick) { return start + static_cast<std::int32_t>(tick - clock_.Now()); };
    std::int64_t end = start + waitMs;
    StartUpTurn turn = StartUpTurn::TimedOut;
    if (!startUpHeldUntil_ || elapsedAt(*startUpHeldUntil_) <= end) {
        end = startUpHeldUntil_ ? std::max(start, elapsedAt(*startUpHeldUntil_)) : start;
        turn = StartUpTurn::Taken;
    }
    if (newerCopyStarts_ && elapsedAt(*newerCopyStarts_) <= end) {
        end = std::max(start, elapsedAt(*newerCopyStarts_));
        turn = StartUpTurn::NewerStart;
    }
    if (end > start) AdvanceClockBy(end - start);
    if (turn == StartUpTurn::Taken) ++startUpLocks_;
    Record(EntryKind::LockStartUp, 0, {waitMs, static_cast<std::int64_t>(turn)});
    return turn;
}

void SimDesktop::UnlockStartUp() {
    if (startUpLocks_ == 0) return;
    --startUpLocks_;
    Record(EntryKind::UnlockStartUp);
}

bool SimDesktop::AskToEnd(ProcessId process, std::uint32_t waitMs) {
    const auto it = processes_.find(process);
    const bool ends = it != processes_.end() && it->second.alive && answersEndRequests_.contains(process);
    Record(EntryKind::AskToEnd, 0, {process, waitMs, ends ? 1 : 0});
    if (!ends) return false;
    if (const auto& asItEnds = answersEndRequests_.at(process)) asItEnds();
    EndProcessNow(process);
    return true;
}

void SimDesktop::NameSessionEndDelay(const std::string& reason) {
    Record(EntryKind::SessionEndDelayNamed, 0, {}, reason);
}

void SimDesktop::RemoveSessionEndDelay() {
    Record(EntryKind::SessionEndDelayRemoved);
}

void SimDesktop::EndProcessNow(ProcessId process) {
    processes_[process].alive = false;
    std::vector<WindowHandle> ownWindows;
    for (const auto window : windows_.ZOrder())
        if (windows_.Find(window)->details.process == process) ownWindows.push_back(window);
    for (const auto window : ownWindows)
        if (windows_.Alive(window)) DestroyWindow(window);  // owned windows may have gone with their owner
}

ProcessId SimDesktop::StartProcess(const std::string& programFile) {
    const ProcessId pid = nextProcess_;
    nextProcess_ += 4;
    processes_[pid] = {programFile};
    Record(EntryKind::ProcessStarted, 0, {pid}, programFile);
    return pid;
}

Application SimDesktop::StartApplication(const std::string& programFile, WindowSpec details) {
    details.process = StartProcess(programFile);
    return {details.process, CreateTopLevelWindow(details)};
}

void SimDesktop::ProtectProcess(ProcessId process) {
    const auto it = processes_.find(process);
    if (it != processes_.end()) it->second.protectedFromEnd = true;
}

void SimDesktop::RunWithHigherRights(ProcessId process) {
    const auto it = processes_.find(process);
    if (it != processes_.end()) it->second.higherRights = true;
}

bool SimDesktop::RunsWithHigherRights(WindowHandle window) const {
    const SimWindow* state = windows_.Find(windows_.Root(window));
    if (state == nullptr) return false;
    const auto it = processes_.find(state->details.process);
    return it != processes_.end() && it->second.higherRights;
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
            return PrimaryMonitor().rect.Width();
        case sm::CyScreen:
            return PrimaryMonitor().rect.Height();
        case sm::CyCaption:
            return kCaptionHeight;
        case sm::CxSizeFrame:
            return kFrameThickness;
        default:
            return 0;
    }
}

Rect SimDesktop::WorkArea() {
    return PrimaryMonitor().workArea;
}

Monitor& SimDesktop::PrimaryMonitor() {
    const auto primary = std::find_if(monitors_.begin(), monitors_.end(), [](const Monitor& m) { return m.primary; });
    return primary != monitors_.end() ? *primary : monitors_.front();
}

void SimDesktop::SetMonitors(std::vector<Monitor> monitors) {
    if (monitors.empty()) throw std::logic_error("a desktop has at least one monitor");
    monitors_ = std::move(monitors);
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
    (void)files_.CreateFolders(folder);  // a name the store refuses shows in the test that gave it
}

void SimDesktop::SetLocalDateTime(DateTime dateTime) {
    dateTime_ = dateTime;
    dateTimeSetAt_ = clock_.Elapsed();
}

std::string SimDesktop::LocalTimeForFileName() {
    using namespace std::chrono;
    const year_month_day date{year{dateTime_.year}, month{static_cast<unsigned>(dateTime_.month)},
                              day{static_cast<unsigned>(dateTime_.day)}};
    const auto start = sys_days(date) + hours(dateTime_.hour) + minutes(dateTime_.minute) + seconds(dateTime_.second);
    const auto now = floor<minutes>(start + milliseconds(clock_.Elapsed() - dateTimeSetAt_));
    const auto today = floor<days>(now);
    const year_month_day ymd(today);
    const hh_mm_ss time(now - today);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld.%02ld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()));
    return text;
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
    char dateText[24];
    std::snprintf(dateText, sizeof dateText, "%u/%u/%d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()));
    if (now == today) return dateText;  // the general date format leaves out a time of exactly midnight
    char text[48];
    std::snprintf(text, sizeof text, "%s %ld:%02ld:%02ld %s", dateText, static_cast<long>(hour12),
                  static_cast<long>(time.minutes().count()), static_cast<long>(time.seconds().count()),
                  hour < 12 ? "AM" : "PM");
    return text;
}

// ===== Shell =====

bool SimDesktop::ShellOpen(const std::string& target) {
    Record(EntryKind::ShellOpen, 0, {}, target);
    openedTargets_.push_back(target);
    const bool opened = onShellOpen_ ? onShellOpen_(target) : true;
    lastShellOpenError_ = opened ? 0 : shellOpenFailure_;
    return opened;
}

FileStatus SimDesktop::MoveToRecycleBin(const std::string& path) {
    FileStatus status = FileStatus::Ok;
    std::optional<std::string> bytes = ReadAllBytes(Files(), path, &status);
    if (!bytes) return status;
    status = Files().DeleteFileAt(path);
    if (status == FileStatus::Ok) recycleBin_.push_back({path, std::move(*bytes)});
    return status;
}

std::string SimDesktop::DescribeSystemError(std::uint32_t code) {
    switch (code) {
        case kErrorFileNotFound:
            return "The system cannot find the file specified.";
        case 5:
            return "Access is denied.";
        case 193:
            return "%1 is not a valid Win32 application.";
        case kErrorNoAssociation:
            return "No application is associated with the specified file for this operation.";
        default:
            return {};
    }
}

bool SimDesktop::CreateShortcut(const std::string& linkPath, const ShellLink& link) {
    const std::string command = link.targetPath + (link.arguments.empty() ? "" : " " + link.arguments);
    Record(EntryKind::CreateShortcut, 0, {}, linkPath + " -> " + command);
    // The link is a real file so that its existence can be tested like any other.
    if (WriteAllBytes(files_, linkPath, command + "\r\n" + link.workingFolder + "\r\n") != FileStatus::Ok)
        return false;
    // Saving over a link of the same name replaces it.
    std::erase_if(desktopShortcut_, [&](const ShortcutFile& s) { return s.linkPath == linkPath; });
    ShortcutFile saved;
    static_cast<ShellLink&>(saved) = link;
    saved.linkPath = linkPath;
    desktopShortcut_.push_back(std::move(saved));
    return true;
}

void SimDesktop::NotifyShellItemCreated(const std::string& path) {
    Record(EntryKind::ShellNotify, 0, {}, path);
    notifications_.push_back(path);
}

void SimDesktop::NotifyAssociationsChanged() {
    Record(EntryKind::ShellNotify, 0, {0x08000000});
}

bool SimDesktop::AddTrayIcon(const std::string& tip, std::function<void(TrayEvent)> handler) {
    Record(EntryKind::AddTrayIcon, 0, {}, tip);
    if (failTray_ || trayHandler_) return false;  // the shell refuses a second icon of the same id
    trayHandler_ = std::move(handler);
    trayListener_ = trayHandler_;
    trayTip_ = tip;
    return true;
}

void SimDesktop::SetTrayTip(const std::string& tip) {
    if (trayHandler_) trayTip_ = tip;
}

void SimDesktop::ShowTrayBalloon(const std::string& title, const std::string& text) {
    if (trayHandler_) trayBalloons_.push_back(title + ": " + text);
}

void SimDesktop::RemoveTrayIcon() {
    Record(EntryKind::RemoveTrayIcon);
    trayHandler_ = nullptr;
    trayListener_ = nullptr;
    trayTip_.clear();
}

bool SimDesktop::RemoveTrayIconOfProcess(ProcessId process) {
    Record(EntryKind::RemoveTrayIcon, 0, {process});
    return process != ownProcess_ && otherTrayIcons_.erase(process) != 0;
}

void SimDesktop::RestartShell() {
    Record(EntryKind::UserAction, 0, {}, "RestartShell");
    if (inChange_) throw std::logic_error("RestartShell: the shell's broadcast is used from At/After");
    trayHandler_ = nullptr;
    trayTip_.clear();
    otherTrayIcons_.clear();
    if (const auto listener = trayListener_) listener(TrayEvent::ShellRestarted);
    RunIdleLoop();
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

std::string SimDesktop::ReadProfileValue(const std::string& file, const std::string& section,
                                         const std::string& key, const std::string& fallback) {
    return ReadProfile(files_, file, section, key, fallback);
}

bool SimDesktop::WriteProfileValue(const std::string& file, const std::string& section,
                                   const std::string& key, const std::string& value) {
    Record(EntryKind::WriteProfile, 0, {}, file + "|" + section + "|" + key + "=" + value);
    return WriteProfile(files_, file, section, key, value);
}

}  // namespace dexlane::sim
