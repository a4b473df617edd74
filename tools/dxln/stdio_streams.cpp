#include "stdio_streams.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace dexlane::dxln {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// Paths come as UTF-8 on every host; Windows takes them as UTF-16.
std::filesystem::path HostPath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::FILE* OpenHostFile(const std::filesystem::path& path, bool forWriting) {
#ifdef _WIN32
    return _wfopen(path.c_str(), forWriting ? L"wb" : L"rb");
#else
    return std::fopen(path.c_str(), forWriting ? "wb" : "rb");
#endif
}

// To a position past what a long holds, as files may be larger than 2 GB.
bool SeekHostFile(std::FILE* file, std::uint64_t position) {
#ifdef _WIN32
    return _fseeki64(file, static_cast<__int64>(position), SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
#endif
}

}  // namespace

std::unique_ptr<StdioInputStream> StdioInputStream::Open(const std::string& path, std::string* error) {
    std::error_code ec;
    const std::filesystem::path host = HostPath(path);
    const auto status = std::filesystem::status(host, ec);
    if (ec || !std::filesystem::exists(status)) {
        *error = "cannot open " + path + ": no such file";
        return nullptr;
    }
    // A folder, a pipe or a device has no size to check lengths against (and could block).
    if (!std::filesystem::is_regular_file(status)) {
        *error = "cannot read " + path + ": not a regular file";
        return nullptr;
    }
    const std::uintmax_t size = std::filesystem::file_size(host, ec);
    std::FILE* file = ec ? nullptr : OpenHostFile(host, false);
    if (!file) {
        *error = "cannot open " + path + ": " + (ec ? ec.message() : Reason(errno));
        return nullptr;
    }
    return std::unique_ptr<StdioInputStream>(new StdioInputStream(file, size));
}

StdioInputStream::~StdioInputStream() {
    std::fclose(file_);
}

std::size_t StdioInputStream::Read(std::span<std::byte> buffer) {
    // Never read past the size taken at opening: lengths were checked against it.
    const std::uint64_t left = size_ - position_;
    const std::size_t wanted = buffer.size() < left ? buffer.size() : static_cast<std::size_t>(left);
    const std::size_t n = wanted == 0 ? 0 : std::fread(buffer.data(), 1, wanted, file_);
    if (n < wanted && std::ferror(file_)) failed_ = true;
    position_ += n;
    return n;
}

bool StdioInputStream::Seek(std::uint64_t position) {
    if (position > size_ || !SeekHostFile(file_, position)) return false;
    position_ = position;
    return true;
}

std::unique_ptr<StdioOutputStream> StdioOutputStream::Create(const std::string& path, std::string* error) {
    std::FILE* file = OpenHostFile(HostPath(path), true);
    if (!file) {
        *error = "cannot write " + path + ": " + Reason(errno);
        return nullptr;
    }
    return std::unique_ptr<StdioOutputStream>(new StdioOutputStream(file));
}

StdioOutputStream::~StdioOutputStream() {
    Close();
}

bool StdioOutputStream::Write(std::span<const std::byte> data) {
    if (!file_ || !ok_) return false;
    ok_ = std::fwrite(data.data(), 1, data.size(), file_) == data.size();
    return ok_;
}

bool StdioOutputStream::Close() {
    if (!file_) return ok_;
    ok_ = std::fclose(file_) == 0 && ok_;
    file_ = nullptr;
    return ok_;
}

}  // namespace dexlane::dxln
