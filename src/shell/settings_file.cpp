#include "shell/settings_file.h"

namespace dexlane {

namespace {

std::string TrimBlanks(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

SettingsFile::SettingsFile(Desktop& desktop) : desktop_(desktop) {}

std::string SettingsFile::SettingsPath() {
    return JoinPath(desktop_.ProgramFolder(), kSettingsFileName);
}

std::string SettingsFile::ReadSetting(const std::string& key, const std::string& fallback) {
    const std::string value = ReadIniValue(SettingsPath(), kSettingsSection, key, fallback);
    return value.empty() ? fallback : value;
}

void SettingsFile::WriteSetting(const std::string& key, const std::string& value) {
    WriteIniValue(SettingsPath(), kSettingsSection, key, value);
}

std::string SettingsFile::ReadIniValue(const std::string& file, const std::string& section,
                                       const std::string& key, const std::string& fallback) {
    std::string value = desktop_.ReadProfileValue(file, section, key, fallback);
    // The buffer keeps its last character for the terminating zero.
    if (value.size() > kValueBufferChars - 1) value.resize(kValueBufferChars - 1);
    return TrimBlanks(std::move(value));
}

void SettingsFile::WriteIniValue(const std::string& file, const std::string& section, const std::string& key,
                                 const std::string& value) {
    desktop_.WriteProfileValue(file, section, key, value);  // an unwritable file loses the choice silently
}

}  // namespace dexlane
