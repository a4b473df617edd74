#include "shell/single_instance.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace dexlane {

namespace {
constexpr std::string_view kMainCaption = "Dexlane";
// The captions of the stop window and the save dialog.
constexpr std::string_view kRecordingCaptions[] = {"Recording...", "Save"};

// The caption read into a buffer one character longer than `longest`: a
// longer caption reads as a different one. Its length is not asked for
// first: that question is a message, which a program that hangs (or a
// stopped copy) never answers, where the caption of another program's
// window is read without one.
std::string CaptionUpTo(Desktop& desktop, WindowHandle window, std::size_t longest) {
    return desktop.Caption(window, static_cast<std::int32_t>(longest + 2));
}
}  // namespace

SingleInstance::SingleInstance(Desktop& desktop, const OwnWindows& ownWindows)
    : desktop_(desktop), ownWindows_(ownWindows) {}

WindowHandle SingleInstance::FindOtherInstance() {
    OtherInstanceWindow = 0;
    desktop_.EnumerateWindows([this](WindowHandle window) {
        if (!IsOtherInstance(window)) return true;
        OtherInstanceWindow = window;
        return false;
    });
    return OtherInstanceWindow;
}

bool SingleInstance::IsOtherInstance(WindowHandle window) {
    const std::string caption = CaptionUpTo(desktop_, window, kMainCaption.size());
    desktop_.PumpMessages();
    if (caption != kMainCaption || ownWindows_.IsMainWindow(window)) return false;
    const ProcessId process = desktop_.WindowProcess(window);
    // Never this process itself, whichever of its windows bears the title.
    if (process == desktop_.CurrentProcess()) return false;
    const std::string program = desktop_.ProcessProgramFile(process);
    return !program.empty() && SameFileName(program, desktop_.ProcessProgramFile(desktop_.CurrentProcess()));
}

bool SingleInstance::OtherInstanceRecords() {
    if (OtherInstanceWindow == 0) return false;
    const ProcessId process = desktop_.WindowProcess(OtherInstanceWindow);
    bool records = false;
    desktop_.EnumerateWindows([&](WindowHandle window) {
        if (desktop_.WindowProcess(window) != process || !desktop_.IsVisible(window)) return true;
        const std::string caption = CaptionUpTo(desktop_, window, kRecordingCaptions[0].size());
        records = std::ranges::find(kRecordingCaptions, caption) != std::end(kRecordingCaptions);
        return !records;
    });
    return records;
}

void SingleInstance::EndOtherInstance() {
    if (OtherInstanceWindow == 0) return;
    const ProcessId process = desktop_.WindowProcess(OtherInstanceWindow);
    // Asked first, the other Dexlane ends as at its own exit, with its
    // settings and run log written; one that does not answer in time is
    // ended without any clean-up.
    if (desktop_.AskToEnd(process, kEndRequestWaitMs)) return;
    desktop_.RemoveTrayIconOfProcess(process);
    desktop_.EndProcess(process);
}

}  // namespace dexlane
