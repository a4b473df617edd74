#include "recording/safe_file_name.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace dexlane {
namespace {

constexpr std::string_view kRefusedCharacters = "<>:\"/\\|?*";

bool IsRefusedCharacter(char c) {
    return static_cast<unsigned char>(c) < 0x20 || kRefusedCharacters.find(c) != std::string_view::npos;
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// The device names are reserved whatever follows the first dot, and with
// blanks before it.
bool IsDeviceName(std::string_view name) {
    std::string base = UpperCase(name.substr(0, name.find('.')));
    base.erase(base.find_last_not_of(' ') + 1);
    static constexpr std::array<std::string_view, 4> kDevices{"CON", "PRN", "AUX", "NUL"};
    if (std::ranges::find(kDevices, base) != kDevices.end()) return true;
    return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' &&
           base[3] <= '9';
}

}  // namespace

FileNameFault FaultOfFileName(std::string_view name) {
    if (name.empty() || std::ranges::any_of(name, IsRefusedCharacter)) return FileNameFault::RefusedCharacter;
    if (name.find_first_not_of('.') == std::string_view::npos) return FileNameFault::DotsOnly;
    return IsDeviceName(name) ? FileNameFault::DeviceName : FileNameFault::None;
}

}  // namespace dexlane
