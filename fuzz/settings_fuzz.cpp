// libFuzzer target: any bytes as "SETTINGS.INI", read and written through the
// settings file alone on the simulated desktop. Whatever the file holds, a
// value read comes back cut to its buffer, without blanks around it, and
// never empty (the fallback takes an empty value's place); a plain value
// written over it reads back as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sim/sim_desktop.h"
#include "shell/settings_file.h"

namespace {

using namespace dexlane;

constexpr const char* kKeys[] = {"ViewCategory", "ViewType", "WindowLeft", "TrayBalloonShown"};
constexpr const char* kFallback = "fallback";

void CheckRead(SettingsFile& settings, const char* key) {
    const std::string value = settings.ReadSetting(key, kFallback);
    if (value.empty() || value.size() >= SettingsFile::kValueBufferChars) std::abort();
    if (value.front() == ' ' || value.back() == ' ') std::abort();
}

// The letters and digits of bytes: a value that no INI rule changes.
std::string Plain(std::string_view bytes) {
    std::string plain;
    for (const char c : bytes)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) plain += c;
    return plain;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sim::SimDesktop desktop;
    SettingsFile settings{desktop};
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (WriteAllBytes(desktop.Files(), settings.SettingsPath(), bytes) != FileStatus::Ok) std::abort();
    for (const char* key : kKeys) CheckRead(settings, key);

    const std::string written = Plain(bytes);
    settings.WriteSetting("ViewType", written);
    const std::string cut = written.substr(0, SettingsFile::kValueBufferChars - 1);
    if (settings.ReadSetting("ViewType", kFallback) != (cut.empty() ? kFallback : cut)) std::abort();
    for (const char* key : kKeys) CheckRead(settings, key);
    return 0;
}
