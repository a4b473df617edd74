#include "platform/sim/sim_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace dexlane::sim {

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool SameName(const std::string& a, const std::string& b) {
    return Upper(a) == Upper(b);
}

bool IsReservedDeviceName(const std::string& name) {
    const std::string base = Upper(name.substr(0, name.find('.')));
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char* device : kDevices)
        if (base == device) return true;
    return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' &&
           base[3] <= '9';
}

struct ParsedPath {
    FileStatus status = FileStatus::Ok;
    char drive = 0;
    std::vector<std::string> parts;
    std::string key;  // the path in upper case, for the lock table
};

ParsedPath Parse(const std::string& path) {
    ParsedPath parsed;
    if (path.size() < 2 || !std::isalpha(static_cast<unsigned char>(path[0])) || path[1] != ':' ||
        (path.size() > 2 && path[2] != '\\' && path[2] != '/')) {
        parsed.status = FileStatus::InvalidName;  // relative, UNC or device paths are not used here
        return parsed;
    }
    parsed.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    std::string part;
    auto finish = [&] {
        if (part.empty() || part == ".") {
        } else if (part == "..") {
            if (!parsed.parts.empty()) parsed.parts.pop_back();
        } else if (!SimFileSystem::IsValidName(part)) {
            parsed.status = FileStatus::InvalidName;
        } else {
            parsed.parts.push_back(part);
        }
        part.clear();
    };
    for (std::size_t i = 2; i < path.size(); ++i) {
        if (path[i] == '\\' || path[i] == '/')
            finish();
        else
            part += path[i];
    }
    finish();
    parsed.key = std::string(1, parsed.drive) + ":";
    for (const auto& p : parsed.parts) parsed.key += "\\" + Upper(p);
    return parsed;
}

}  // namespace

// The streams open on each host file, and the space left on the disk.
struct OpenFiles {
    std::map<std::string, int> readers;
    std::map<std::string, int> writers;
    std::optional<std::uint64_t> writeBudget;

    static std::string KeyOf(const fs::path& host) { return Upper(host.string()); }
    bool InUse(const std::string& key) const { return Count(readers, key) + Count(writers, key) > 0; }
    static int Count(const std::map<std::string, int>& table, const std::string& key) {
        const auto it = table.find(key);
        return it == table.end() ? 0 : it->second;
    }
};

namespace {

// Keeps one stream's place in the table of open files until it closes.
class OpenHandle {
public:
    OpenHandle(std::shared_ptr<OpenFiles> open, std::string key, bool writer)
        : open_(std::move(open)), key_(std::move(key)), writer_(writer) {
        ++Table()[key_];
    }
    ~OpenHandle() { Release(); }
    OpenHandle(const OpenHandle&) = delete;
    OpenHandle& operator=(const OpenHandle&) = delete;
    void Release() {
        if (!open_) return;
        if (--Table()[key_] == 0) Table().erase(key_);
        open_.reset();
    }
    OpenFiles& Files() const { return *open_; }

private:
    std::map<std::string, int>& Table() const { return writer_ ? open_->writers : open_->readers; }
    std::shared_ptr<OpenFiles> open_;
    std::string key_;
    bool writer_;
};

class SimInputStream : public InputStream {
public:
    SimInputStream(std::FILE* file, std::uint64_t size, std::unique_ptr<OpenHandle> handle)
        : file_(file), size_(size), handle_(std::move(handle)) {}
    ~SimInputStream() override { std::fclose(file_); }
    std::size_t Read(std::span<std::byte> buffer) override {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file_);
        position_ += got;
        return got;
    }
    std::uint64_t Size() const override { return size_; }
    std::uint64_t Position() const override { return position_; }

private:
    std::FILE* file_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
    std::unique_ptr<OpenHandle> handle_;
};

class SimOutputStream : public OutputStream {
public:
    SimOutputStream(std::FILE* file, std::unique_ptr<OpenHandle> handle)
        : file_(file), handle_(std::move(handle)) {}
    ~SimOutputStream() override { Close(); }
    bool Write(std::span<const std::byte> data) override {
        if (file_ == nullptr) return false;
        auto& budget = handle_->Files().writeBudget;
        if ((budget && *budget < data.size()) ||
            std::fwrite(data.data(), 1, data.size(), file_) != data.size()) {
            failed_ = true;
            return false;
        }
        if (budget) *budget -= data.size();
        return true;
    }
    bool Close() override {
        if (file_ != nullptr) {
            if (std::fclose(file_) != 0) failed_ = true;
            file_ = nullptr;
            handle_->Release();
        }
        return !failed_;
    }

private:
    std::FILE* file_;
    std::unique_ptr<OpenHandle> handle_;
    bool failed_ = false;
};

}  // namespace

SimFileSystem::SimFileSystem(fs::path sandbox)
    : sandbox_(std::move(sandbox)), open_(std::make_shared<OpenFiles>()) {
    fs::create_directories(sandbox_ / "C");
}

void SimFileSystem::LimitWrites(std::optional<std::uint64_t> bytes) {
    open_->writeBudget = bytes;
}

bool SimFileSystem::IsValidName(const std::string& name) {
    constexpr std::size_t kMaxNameLength = 255;  // NTFS's limit for one name
    if (name.empty() || name.size() > kMaxNameLength || name.back() == '.' || name.back() == ' ')
        return false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 32) return false;
        if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) return false;
    }
    return !IsReservedDeviceName(name);
}

SimFileSystem::Resolved SimFileSystem::Resolve(const std::string& path) {
    Resolved resolved;
    const ParsedPath parsed = Parse(path);
    if (parsed.status != FileStatus::Ok) {
        resolved.status = parsed.status;
        return resolved;
    }
    resolved.host = sandbox_ / std::string(1, parsed.drive);
    std::error_code error;
    if (!fs::is_directory(resolved.host, error)) {
        resolved.status = FileStatus::NotFound;
        return resolved;
    }
    resolved.exists = true;
    for (std::size_t i = 0; i < parsed.parts.size(); ++i) {
        if (!resolved.exists || !fs::is_directory(resolved.host, error)) {
            resolved.status = FileStatus::NotFound;  // a folder on the way is missing
            return resolved;
        }
        const std::string& wanted = parsed.parts[i];
        fs::path match = resolved.host / wanted;
        resolved.exists = false;
        for (const auto& entry : fs::directory_iterator(resolved.host, error)) {
            if (SameName(entry.path().filename().string(), wanted)) {
                match = entry.path();
                resolved.exists = true;
                break;
            }
        }
        resolved.host = match;
    }
    return resolved;
}

bool SimFileSystem::IsLocked(const fs::path& host) const {
    return std::any_of(locked_.begin(), locked_.end(),
                       [&](const fs::path& locked) { return SameName(locked.string(), host.string()); });
}

std::optional<fs::path> SimFileSystem::HostPath(const std::string& path) {
    const Resolved resolved = Resolve(path);
    if (resolved.status != FileStatus::Ok) return std::nullopt;
    return resolved.host;
}

void SimFileSystem::Lock(const std::string& path) {
    if (auto host = HostPath(path)) locked_.insert(*host);
}

void SimFileSystem::Unlock(const std::string& path) {
    if (auto host = HostPath(path))
        std::erase_if(locked_,
                      [&](const fs::path& locked) { return SameName(locked.string(), host->string()); });
}

bool SimFileSystem::FileExists(const std::string& path) {
    const Resolved resolved = Resolve(path);
    std::error_code error;
    return resolved.status == FileStatus::Ok && resolved.exists && fs::is_regular_file(resolved.host, error);
}

bool SimFileSystem::FolderExists(const std::string& path) {
    const Resolved resolved = Resolve(path);
    std::error_code error;
    return resolved.status == FileStatus::Ok && resolved.exists && fs::is_directory(resolved.host, error);
}

FileStatus SimFileSystem::CreateFolder(const std::string& path) {
    const Resolved resolved = Resolve(path);
    if (resolved.status != FileStatus::Ok) return resolved.status;
    if (resolved.exists) return FileStatus::AlreadyExists;
    std::error_code error;
    fs::create_directory(resolved.host, error);
    return error ? FileStatus::IoError : FileStatus::Ok;
}

FileStatus SimFileSystem::CreateFolders(const std::string& path) {
    if (FolderExists(path)) return FileStatus::Ok;
    const std::string parent = FolderOf(path);
    if (!parent.empty() && parent != path && !(parent.size() == 2 && parent[1] == ':')) {
        const FileStatus status = CreateFolders(parent);
        if (status != FileStatus::Ok) return status;
    }
    return CreateFolder(path);
}

std::vector<std::string> SimFileSystem::ListFiles(const std::string& folder, FileStatus* status) {
    std::vector<std::string> names;
    const Resolved resolved = Resolve(folder);
    std::error_code error;
    FileStatus result = resolved.status;
    if (result == FileStatus::Ok && (!resolved.exists || !fs::is_directory(resolved.host, error)))
        result = FileStatus::NotFound;
    if (result == FileStatus::Ok) {
        for (const auto& entry : fs::directory_iterator(resolved.host, error))
            if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
        // The order NTFS lists names in: by upper-case name.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            const auto ua = Upper(a), ub = Upper(b);
            return ua != ub ? ua < ub : a < b;
        });
        if (listBackwards_) std::reverse(names.begin(), names.end());
    }
    if (status != nullptr) *status = result;
    return names;
}

FileStatus SimFileSystem::DeleteFileAt(const std::string& path) {
    const Resolved resolved = Resolve(path);
    if (resolved.status != FileStatus::Ok) return resolved.status;
    if (!resolved.exists) return FileStatus::NotFound;
    std::error_code error;
    if (fs::is_directory(resolved.host, error) || IsLocked(resolved.host) ||
        open_->InUse(OpenFiles::KeyOf(resolved.host)))
        return FileStatus::AccessDenied;
    fs::remove(resolved.host, error);
    return error ? FileStatus::IoError : FileStatus::Ok;
}

FileStatus SimFileSystem::MoveReplacing(const std::string& from, const std::string& to) {
    const Resolved source = Resolve(from);
    const Resolved target = Resolve(to);
    if (source.status != FileStatus::Ok) return source.status;
    if (target.status != FileStatus::Ok) return target.status;
    if (!source.exists) return FileStatus::NotFound;
    std::error_code error;
    const auto busy = [&](const Resolved& entry) {
        return fs::is_directory(entry.host, error) || IsLocked(entry.host) ||
               open_->InUse(OpenFiles::KeyOf(entry.host));
    };
    if (busy(source) || (target.exists && busy(target))) return FileStatus::AccessDenied;
    if (!fs::is_directory(target.host.parent_path(), error)) return FileStatus::NotFound;
    fs::rename(source.host, target.host, error);  // replaces the target atomically
    return error ? FileStatus::IoError : FileStatus::Ok;
}

std::unique_ptr<InputStream> SimFileSystem::OpenRead(const std::string& path, FileStatus* status) {
    const Resolved resolved = Resolve(path);
    std::error_code error;
    FileStatus result = resolved.status;
    if (result == FileStatus::Ok && !resolved.exists) result = FileStatus::NotFound;
    if (result == FileStatus::Ok && (fs::is_directory(resolved.host, error) || IsLocked(resolved.host)))
        result = FileStatus::AccessDenied;
    std::FILE* file = nullptr;
    if (result == FileStatus::Ok && (file = std::fopen(resolved.host.c_str(), "rb")) == nullptr)
        result = FileStatus::IoError;
    if (status != nullptr) *status = result;
    if (result != FileStatus::Ok) return nullptr;
    return std::make_unique<SimInputStream>(
        file, fs::file_size(resolved.host, error),
        std::make_unique<OpenHandle>(open_, OpenFiles::KeyOf(resolved.host), false));
}

std::unique_ptr<OutputStream> SimFileSystem::OpenWrite(const std::string& path, WriteMode mode,
                                                       FileStatus* status) {
    const Resolved resolved = Resolve(path);
    std::error_code error;
    FileStatus result = resolved.status;
    if (result == FileStatus::Ok && Parse(path).parts.empty()) result = FileStatus::AccessDenied;  // a drive
    const std::string key = OpenFiles::KeyOf(resolved.host);
    if (result == FileStatus::Ok &&
        ((resolved.exists && fs::is_directory(resolved.host, error)) || IsLocked(resolved.host) ||
         OpenFiles::Count(open_->writers, key) > 0))  // another writer lets others only read
        result = FileStatus::AccessDenied;
    std::FILE* file = nullptr;
    if (result == FileStatus::Ok &&
        (file = std::fopen(resolved.host.c_str(), mode == WriteMode::Append ? "ab" : "wb")) == nullptr)
        result = FileStatus::IoError;
    if (status != nullptr) *status = result;
    if (result != FileStatus::Ok) return nullptr;
    return std::make_unique<SimOutputStream>(file, std::make_unique<OpenHandle>(open_, key, true));
}

}  // namespace dexlane::sim
