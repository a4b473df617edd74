#include "platform/sim/sim_profile.h"

#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

namespace dexlane::sim {

namespace {

// A bare file name lives in the Windows folder, as with the Windows functions.
std::string FullPath(const std::string& path) {
    return path.find(':') == std::string::npos ? JoinPath("C:\\WINDOWS", path) : path;
}

// The file's text is looked at through views: every call reads the whole
// file, and the programs read their settings often.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::optional<std::string_view> SectionName(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.size() < 2 || trimmed.front() != '[') return std::nullopt;
    const auto close = trimmed.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(trimmed.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> KeyOf(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    const auto equals = trimmed.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return KeyLine{Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

std::string Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

}  // namespace

std::string ReadProfile(FileSystem& files, const std::string& path, const std::string& section,
                        const std::string& key, const std::string& fallback) {
    const auto text = ReadAllBytes(files, FullPath(path));
    if (!text) return fallback;
    bool inSection = false;
    for (const auto& line : LinesOf(*text)) {
        if (const auto name = SectionName(line)) {
            inSection = SameName(*name, section);
        } else if (inSection) {
            const auto entry = KeyOf(line);
            if (entry && SameName(entry->key, key)) return Unquoted(entry->value);
        }
    }
    return fallback;
}

bool WriteProfile(FileSystem& files, const std::string& path, const std::string& section,
                  const std::string& key, const std::string& value) {
    const std::string full = FullPath(path);
    FileStatus status = FileStatus::Ok;
    const auto text = ReadAllBytes(files, full, &status);
    if (!text && status != FileStatus::NotFound) return false;
    std::vector<std::string_view> lines = text ? LinesOf(*text) : std::vector<std::string_view>{};

    const std::string newLine = key + "=" + value;
    const std::string newSection = "[" + section + "]";
    bool inSection = false;
    std::optional<std::size_t> insertAt;  // after the last entry of the section
    bool done = false;
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        if (const auto name = SectionName(lines[i])) {
            if (inSection) break;
            inSection = SameName(*name, section);
            if (inSection) insertAt = i + 1;
        } else if (inSection) {
            const auto entry = KeyOf(lines[i]);
            if (entry && SameName(entry->key, key)) {
                lines[i] = newLine;
                done = true;
            } else if (!Trim(lines[i]).empty()) {
                insertAt = i + 1;
            }
        }
    }
    if (!done && insertAt) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insertAt), newLine);
    } else if (!done) {
        lines.push_back(newSection);
        lines.push_back(newLine);
    }
    std::string output;
    for (const std::string_view line : lines) {
        output += line;
        output += "\r\n";
    }
    return WriteAllBytes(files, full, output) == FileStatus::Ok;
}

}  // namespace dexlane::sim
