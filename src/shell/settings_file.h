// The settings file "SETTINGS.INI" beside the program, section "Settings".
// Values come back through a buffer of 25 characters (longer ones are cut
// there) with the blanks around them removed.
#pragma once

#include <string>

#include "platform/desktop.h"

namespace dexlane {

inline constexpr const char* kSettingsFileName = "SETTINGS.INI";
inline constexpr const char* kSettingsSection = "Settings";

class SettingsFile {
public:
    static constexpr std::size_t kValueBufferChars = 25;

    explicit SettingsFile(Desktop& desktop);

    std::string SettingsPath();
    // The value of key, or fallback when it is missing or empty.
    std::string ReadSetting(const std::string& key, const std::string& fallback);
    void WriteSetting(const std::string& key, const std::string& value);
    std::string ReadIniValue(const std::string& file, const std::string& section, const std::string& key,
                             const std::string& fallback);
    void WriteIniValue(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value);

private:
    Desktop& desktop_;
};

}  // namespace dexlane
