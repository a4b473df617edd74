#include "platform/sim/timeline.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace dexlane::sim {

namespace {

// Indexed by EntryKind, in declaration order.
constexpr std::string_view kKindNames[] = {
    "SetForegroundWindow",
    "MoveWindow",
    "SendMessage",
    "PostMessage",
    "SendInput",
    "keybd_event",
    "mouse_event",
    "SetCursorPos",
    "Pause",
    "WaitUntilReady",
    "FineTimer",
    "InstallHook",
    "RemoveHook",
    "EnumWindows",
    "EnumProcesses",
    "EndProcess",
    "AskToEnd",
    "SessionEndDelayNamed",
    "SessionEndDelayRemoved",
    "LockStartUp",
    "UnlockStartUp",
    "ShellOpen",
    "CreateShortcut",
    "ShellNotify",
    "AddTrayIcon",
    "RemoveTrayIcon",
    "WriteProfile",
    "MessageBox",
    "ShowForm",
    "HideForm",
    "CloseForm",
    "Focus",
    "PopupMenu",
    "WindowCreated",
    "WindowDestroyed",
    "CaptionChanged",
    "ProcessStarted",
    "ShowDesktop",
    "UserInput",
    "UserAction",
};
static_assert(std::size(kKindNames) == static_cast<std::size_t>(EntryKind::UserAction) + 1);

std::string LineOf(const TimelineEntry& entry) {
    std::string line = "t=" + std::to_string(entry.time) + " " + std::string(KindName(entry.kind));
    if (entry.window != 0) {
        char hex[24];
        std::snprintf(hex, sizeof hex, " 0x%llX", static_cast<unsigned long long>(entry.window));
        line += hex;
    }
    for (const auto number : entry.numbers) line += " " + std::to_string(number);
    if (!entry.text.empty()) line += " \"" + entry.text + "\"";
    return line;
}

}  // namespace

std::string_view KindName(EntryKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < std::size(kKindNames) ? kKindNames[index] : "Unknown";
}

void Timeline::Record(Tick time, EntryKind kind, WindowHandle window, std::vector<std::int64_t> numbers,
                      std::string text) {
    if (!enabled_) return;
    TimelineEntry entry{time, kind, window, std::move(numbers), std::move(text), {}};
    entry.line = LineOf(entry);
    entries_.push_back(std::move(entry));
}

std::vector<TimelineEntry> Timeline::Since(std::size_t mark) const {
    if (mark >= entries_.size()) return {};
    return {entries_.begin() + static_cast<std::ptrdiff_t>(mark), entries_.end()};
}

std::vector<TimelineEntry> Timeline::OfKind(EntryKind kind, std::size_t since) const {
    std::vector<TimelineEntry> found;
    for (std::size_t i = since; i < entries_.size(); ++i)
        if (entries_[i].kind == kind) found.push_back(entries_[i]);
    return found;
}

std::size_t Timeline::Count(EntryKind kind, std::size_t since) const {
    if (since >= entries_.size()) return 0;
    return static_cast<std::size_t>(std::count_if(entries_.begin() + static_cast<std::ptrdiff_t>(since),
                                                  entries_.end(),
                                                  [kind](const TimelineEntry& e) { return e.kind == kind; }));
}

const TimelineEntry* Timeline::Last(EntryKind kind) const {
    const auto it = std::find_if(entries_.rbegin(), entries_.rend(),
                                 [kind](const TimelineEntry& e) { return e.kind == kind; });
    return it == entries_.rend() ? nullptr : &*it;
}

std::vector<std::string> Timeline::Lines(std::size_t since) const {
    std::vector<std::string> lines;
    for (std::size_t i = since; i < entries_.size(); ++i) lines.push_back(entries_[i].line);
    return lines;
}

std::string Timeline::Text(std::size_t since) const {
    std::string text;
    for (const auto& line : Lines(since)) text += line + "\n";
    return text;
}

}  // namespace dexlane::sim
