#include "platform/filesystem.h"

#include <algorithm>
#include <array>

namespace dexlane {

const char* Describe(FileStatus status) {
    switch (status) {
        case FileStatus::Ok: return "no error";
        case FileStatus::NotFound: return "the file or folder does not exist";
        case FileStatus::InvalidName: return "the name is not valid for a file";
        case FileStatus::AccessDenied: return "access is denied";
        case FileStatus::AlreadyExists: return "it already exists";
        case FileStatus::IoError: return "the file could not be read or written";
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

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool SameFileName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

bool ListsBefore(std::string_view a, std::string_view b) {
    const auto upperLess = [](char x, char y) {
        return static_cast<unsigned char>(UpperAscii(x)) < static_cast<unsigned char>(UpperAscii(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), upperLess)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), upperLess)) return false;
    return a < b;
}

std::string StoredFileName(FileSystem& files, const std::string& path) {
    const std::string wanted = FileNameOf(path);
    if (wanted.empty() || !files.FileExists(path)) return {};
    for (const std::string& name : files.ListFiles(FolderOf(path)))
        if (SameFileName(name, wanted)) return name;
    return wanted;
}

}  // namespace dexlane
