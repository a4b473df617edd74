#include "platform/sim/sim_profile.h"

#include <cctype>
#include <optional>
#include <vector>

namespace dexlane::sim {

namespace {

// A bare file name lives in the Windows folder, as with the Windows functions.
std::string FullPath(const std::string& path) {
    return path.find(':') == std::string::npos ? JoinPath("C:\\WINDOWS", path) : path;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> SectionName(const std::string& line) {
    const std::string trimmed = Trim(line);
    if (trimmed.size() < 2 || trimmed.front() != '[') return std::nullopt;
    const auto close = trimmed.find(']');
    if (close == std::string::npos) return std::nullopt;
    return Trim(trimmed.substr(1, close - 1));
}

struct KeyLine {
    std::string key;
    std::string value;
};

std::optional<KeyLine> KeyOf(const std::string& line) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    const auto equals = trimmed.find('=');
    if (equals == std::string::npos) return std::nullopt;
    return KeyLine{Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

std::string Unquoted(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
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
    std::vector<std::string> lines = text ? LinesOf(*text) : std::vector<std::string>{};

    const std::string newLine = key + "=" + value;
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
        lines.push_back("[" + section + "]");
        lines.push_back(newLine);
    }
    std::string output;
    for (const auto& line : lines) output += line + "\r\n";
    return WriteAllBytes(files, full, output) == FileStatus::Ok;
}

}  // namespace dexlane::sim
