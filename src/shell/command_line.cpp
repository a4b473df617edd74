#include "shell/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace dexlane {
namespace {

constexpr std::int32_t kMostRuns = 100000;

constexpr const char* kOptionsThereAre =
    "The options are /speed:F (F from 0.1 to 100, 2 plays twice as fast), /repeat:N (N from 1 to 100000 "
    "runs) and /exit (Dexlane ends when the playback ends). They stand before the workspace file, as in: "
    "dexlane.exe /speed:2 /repeat:3 \"C:\\...\\My Macros\\name.dxln\"";

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lowered;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Refusal(const std::string& what) {
    return "Dexlane cannot follow its command line: " + what + ". " + kOptionsThereAre;
}

// Applies one option to request; the refusal when it is none or out of range.
std::string ApplyOption(std::string_view option, PlayRequest& request, bool& exitAfterwards) {
    const std::string lowered = Lowered(option);
    const std::string quoted = "\"" + std::string(option) + "\"";
    if (lowered == "/exit") {
        exitAfterwards = true;
        return "";
    }
    if (lowered.starts_with("/speed:")) {
        const std::optional<double> speed = WholeNumber<double>(std::string_view(lowered).substr(7));
        if (!speed || !(*speed >= PlayRequest::kSlowest && *speed <= PlayRequest::kFastest))
            return Refusal("the speed in " + quoted + " is no number from 0.1 to 100");
        request.speed = *speed;
        return "";
    }
    if (lowered.starts_with("/repeat:")) {
        const std::optional<std::int32_t> runs =
            WholeNumber<std::int32_t>(std::string_view(lowered).substr(8));
        if (!runs || *runs < 1 || *runs > kMostRuns)
            return Refusal("the number of runs in " + quoted + " is no whole number from 1 to 100000");
        request.runs = *runs;
        return "";
    }
    return Refusal("it does not know the option " + quoted);
}

}  // namespace

std::optional<std::string> WorkspacePathOfCommandLine(const std::string& argumentText) {
    if (argumentText.empty()) return std::nullopt;
    if (argumentText.front() != '"') return argumentText;
    if (argumentText.size() < 2) return std::string();
    // The last character goes whole, however many bytes of UTF-8 it takes.
    std::size_t last = argumentText.size() - 1;
    while (last > 1 && (static_cast<unsigned char>(argumentText[last]) & 0xC0) == 0x80) --last;
    return argumentText.substr(1, last - 1);
}

CommandLine ParseCommandLine(const std::string& argumentText) {
    CommandLine line;
    if (argumentText.empty() || argumentText.front() != '/') {
        if (const std::optional<std::string> path = WorkspacePathOfCommandLine(argumentText))
            line.play = PlayRequest{.path = *path};
        return line;
    }
    PlayRequest request;
    std::size_t at = 0;
    while (at < argumentText.size() && argumentText[at] == '/') {
        std::size_t end = at;
        while (end < argumentText.size() && !IsBlank(argumentText[end])) ++end;
        const std::string refusal =
            ApplyOption(std::string_view(argumentText).substr(at, end - at), request, line.exitAfterwards);
        if (line.refusal.empty()) line.refusal = refusal;
        at = end;
        while (at < argumentText.size() && IsBlank(argumentText[at])) ++at;
    }
    if (!line.refusal.empty()) return line;
    const std::optional<std::string> path = WorkspacePathOfCommandLine(argumentText.substr(at));
    if (!path || path->empty()) {
        line.refusal = Refusal("it names no workspace file to play after its options");
        return line;
    }
    request.path = *path;
    request.exitAfterwards = line.exitAfterwards;
    line.play = request;
    return line;
}

}  // namespace dexlane
