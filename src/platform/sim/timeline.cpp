#include "platform/sim/timeline.h"

#include <algorithm>
#include <cstdio>

namespace dexlane::sim {

std::string_view KindName(EntryKind kind) {
    switch (kind) {
        case EntryKind::SetForegroundWindow: return "SetForegroundWindow";
        case EntryKind::MoveWindow: return "MoveWindow";
        case EntryKind::SendMessage: return "SendMessage";
        case EntryKind::PostMessage: return "PostMessage";
        case EntryKind::SendInput: return "SendInput";
        case EntryKind::KeybdEvent: return "keybd_event";
        case EntryKind::MouseEvent: return "mouse_event";
        case EntryKind::SetCursorPos: return "SetCursorPos";
        case EntryKind::Pause: return "Pause";
        case EntryKind::InstallHook: return "InstallHook";
        case EntryKind::RemoveHook: return "RemoveHook";
        case EntryKind::EnumWindows: return "EnumWindows";
        case EntryKind::EnumProcesses: return "EnumProcesses";
        case EntryKind::EndProcess: return "EndProcess";
        case EntryKind::ShellOpen: return "ShellOpen";
        case EntryKind::CreateShortcut: return "CreateShortcut";
        case EntryKind::ShellNotify: return "ShellNotify";
        case EntryKind::AddTrayIcon: return "AddTrayIcon";
        case EntryKind::RemoveTrayIcon: return "RemoveTrayIcon";
        case EntryKind::WriteProfile: return "WriteProfile";
        case EntryKind::MessageBox: return "MessageBox";
        case EntryKind::ShowForm: return "ShowForm";
        case EntryKind::HideForm: return "HideForm";
        case EntryKind::CloseForm: return "CloseForm";
        case EntryKind::Focus: return "Focus";
        case EntryKind::PopupMenu: return "PopupMenu";
        case EntryKind::WindowCreated: return "WindowCreated";
        case EntryKind::WindowDestroyed: return "WindowDestroyed";
        case EntryKind::CaptionChanged: return "CaptionChanged";
        case EntryKind::ProcessStarted: return "ProcessStarted";
        case EntryKind::ShowDesktop: return "ShowDesktop";
        case EntryKind::UserInput: return "UserInput";
        case EntryKind::UserAction: return "UserAction";
    }
    return "Unknown";
}

namespace {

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

const TimelineEntry& Timeline::Record(Tick time, EntryKind kind, WindowHandle window,
                                      std::vector<std::int64_t> numbers, std::string text) {
    TimelineEntry entry{time, kind, window, std::move(numbers), std::move(text), {}};
    entry.line = LineOf(entry);
    entries_.push_back(std::move(entry));
    return entries_.back();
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
