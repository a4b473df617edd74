#include "platform/filesystem.h"

#include <algorithm>
#include <array>

namespace dexlane {

const char* Describe(FileStatus status) {
    switch (status) {
        case FileStatus::Ok:
            return "no error";
        case FileStatus::NotFound:
            return "the file or folder does not exist";
        case FileStatus::InvalidName:
            return "the name is not valid for a file";
        case FileStatus::AccessDenied:
            return "access is denied";
        case FileStatus::AlreadyExists:
            return "it already exists";
        case FileStatus::IoError:
            return "the file could not be read or written";
    }
    return "unknown error";
}

std::optional<std::string> ReadAllBytes(FileSystem& files, const std::string& path, FileStatus* status) {
    auto stream = files.OpenRead(path, status);
    if (!stream) return std::nullopt;
    std::string bytes;
    std::array<std::byte, 4096> buffer{};
    for (std::size_t got; (got = stream->Read(buffer)) > 0;)
        bytes.append(reinterpret_cast<const char*>(buffer.data()), got);
    return bytes;
}

FileStatus WriteAllBytes(FileSystem& files, const std::string& path, std::string_view bytes) {
    FileStatus status = FileStatus::Ok;
    auto stream = files.OpenWrite(path, WriteMode::Truncate, &status);
    if (!stream) return status;
    const bool written = stream->Write(std::as_bytes(std::span(bytes.data(), bytes.size())));
    const bool closed = stream->Close();
    return written && closed ? FileStatus::Ok : FileStatus::IoError;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    const char last = folder.back();
    return (last == '\\' || last == '/') ? folder + name : folder + "\\" + name;
}

std::string FileNameOf(const std::string& path) {
    const auto cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FolderOf(const std::string& path) {
    const auto cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) ++units;  // a lead byte starts a character
        if (byte >= 0xF0) ++units;           // beyond the Basic Multilingual Plane: a surrogate pair
    }
    return units;
}

namespace {

// The UTF-16 units of a UTF-8 text, as Windows holds file names; a malformed
// byte stands for itself.
std::u16string Utf16Of(std::string_view utf8) {
    std::u16string units;
    units.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        std::size_t next = i + 1;
        for (; next < utf8.size() && next <= i + extra; ++next) {
            const auto byte = static_cast<unsigned char>(utf8[next]);
            if ((byte & 0xC0) != 0x80) break;
            cp = (cp << 6) | (byte & 0x3F);
        }
        if (next != i + extra + 1) {
            cp = lead;
            next = i + 1;
        }
        if (cp >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
        i = next;
    }
    return units;
}

// The upper case of one UTF-16 unit as the file system folds names: Latin,
// Greek and Cyrillic letters; every other unit stands for itself.
char16_t Upper(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
        (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) || (c >= 0x430 && c <= 0x44F))
        return static_cast<char16_t>(c - 0x20);
    if (c == 0xFF) return 0x178;
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
    // Latin Extended-A and the Cyrillic extensions pair capital and small letters.
    const bool oddSmall =
        (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x460 && c <= 0x4FF);
    const bool evenSmall = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((oddSmall && c % 2 == 1) || (evenSmall && c % 2 == 0)) return static_cast<char16_t>(c - 1);
    return c;
}

// -1, 0 or 1 as a lists before, with or after b, without regard to case.
int CompareFolded(std::string_view a, std::string_view b) {
    const std::u16string x = Utf16Of(a), y = Utf16Of(b);
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        const char16_t u = Upper(x[i]), v = Upper(y[i]);
        if (u != v) return u < v ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : x.size() < y.size() ? -1 : 1;
}

}  // namespace

bool SameFileName(std::string_view a, std::string_view b) {
    return CompareFolded(a, b) == 0;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    const std::u16string x = Utf16Of(text), y = Utf16Of(prefix);
    if (y.size() > x.size()) return false;
    for (std::size_t i = 0; i < y.size(); ++i)
        if (Upper(x[i]) != Upper(y[i])) return false;
    return true;
}

bool ListsBefore(std::string_view a, std::string_view b) {
    const int folded = CompareFolded(a, b);
    return folded != 0 ? folded < 0 : a < b;
}

std::string StoredFileName(FileSystem& files, const std::string& path) {
    const std::string wanted = FileNameOf(path);
    if (wanted.empty() || !files.FileExists(path)) return {};
    for (const std::string& name : files.ListFiles(FolderOf(path)))
        if (SameFileName(name, wanted)) return name;
    return wanted;
}

}  // namespace dexlane
