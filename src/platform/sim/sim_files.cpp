#include "platform/sim/sim_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace dexlane::sim {

namespace {

std::string Upper(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

bool IsReservedDeviceName(std::string_view name) {
    const std::string_view base = name.substr(0, name.find('.'));
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (SameName(base, device)) return true;
    return base.size() == 4 && (SameName(base.substr(0, 3), "COM") || SameName(base.substr(0, 3), "LPT")) &&
           base[3] >= '1' && base[3] <= '9';
}

struct ParsedPath {
    FileStatus status = FileStatus::Ok;
    char drive = 0;
    std::vector<std::string> parts;
};

ParsedPath Parse(const std::string& path) {
    ParsedPath parsed;
    if (path.size() < 2 || !std::isalpha(static_cast<unsigned char>(path[0])) || path[1] != ':' ||
        (path.size() > 2 && path[2] != '\\' && path[2] != '/')) {
        parsed.status = FileStatus::InvalidName;  // relative, UNC or device paths are not used here
        return parsed;
    }
    parsed.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    parsed.parts.reserve(static_cast<std::size_t>(std::count_if(
        path.begin(), path.end(), [](char c) { return c == '\\' || c == '/'; })));
    std::size_t start = 2;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
        const std::string_view part = std::string_view(path).substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") {
        } else if (part == "..") {
            if (!parsed.parts.empty()) parsed.parts.pop_back();
        } else if (std::string name(part); !SimFileSystem::IsValidName(name)) {
            parsed.status = FileStatus::InvalidName;
        } else {
            parsed.parts.push_back(std::move(name));
        }
    }
    return parsed;
}

}  // namespace

// The streams open on each file, and the space left on the disk.
struct OpenFiles {
    std::map<std::string, int> readers;
    std::map<std::string, int> writers;
    std::optional<std::uint64_t> writeBudget;

    bool InUse(const std::string& key) const { return Count(readers, key) + Count(writers, key) > 0; }
    static int Count(const std::map<std::string, int>& table, const std::string& key) {
        const auto it = table.find(key);
        return it == table.end() ? 0 : it->second;
    }
};

namespace {

// A stored path as one text ("C\Program Files\a.dxln"), and as the key of
// the open-files table, which is the same for every case of the names.
std::string Joined(const StoredPath& stored) {
    std::string text;
    for (const std::string& name : stored) text += (text.empty() ? "" : "\\") + name;
    return text;
}

std::string KeyOf(const StoredPath& stored) {
    return Upper(Joined(stored));
}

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
    SimInputStream(std::unique_ptr<StoredReader> reader, std::unique_ptr<OpenHandle> handle)
        : reader_(std::move(reader)), handle_(std::move(handle)) {}
    std::size_t Read(std::span<std::byte> buffer) override {
        const std::size_t got = reader_->Read(buffer);
        position_ += got;
        return got;
    }
    bool Seek(std::uint64_t position) override {
        if (!reader_->Seek(position)) return false;
        position_ = position;
        return true;
    }
    std::uint64_t Size() const override { return reader_->Size(); }
    std::uint64_t Position() const override { return position_; }

private:
    std::unique_ptr<StoredReader> reader_;
    std::uint64_t position_ = 0;
    std::unique_ptr<OpenHandle> handle_;
};

class SimOutputStream : public OutputStream {
public:
    SimOutputStream(std::unique_ptr<StoredWriter> writer, std::unique_ptr<OpenHandle> handle)
        : writer_(std::move(writer)), handle_(std::move(handle)) {}
    ~SimOutputStream() override { Close(); }
    bool Write(std::span<const std::byte> data) override {
        if (writer_ == nullptr) return false;
        auto& budget = handle_->Files().writeBudget;
        if ((budget && *budget < data.size()) || !writer_->Write(data)) {
            failed_ = true;
            return false;
        }
        if (budget) *budget -= data.size();
        return true;
    }
    bool Flush() override {
        if (writer_ == nullptr) return false;
        if (!writer_->Flush()) failed_ = true;
        return !failed_;
    }
    bool Close() override {
        if (writer_ != nullptr) {
            if (!writer_->Close()) failed_ = true;
            writer_.reset();
            handle_->Release();
        }
        return !failed_;
    }

private:
    std::unique_ptr<StoredWriter> writer_;
    std::unique_ptr<OpenHandle> handle_;
    bool failed_ = false;
};

}  // namespace

SimFileSystem::SimFileSystem() : store_(MemoryFileStore()), open_(std::make_shared<OpenFiles>()) {}

SimFileSystem::SimFileSystem(std::filesystem::path sandbox)
    : store_(HostFolderFileStore(std::move(sandbox))), open_(std::make_shared<OpenFiles>()) {}

SimFileSystem::~SimFileSystem() = default;

void SimFileSystem::LimitWrites(std::optional<std::uint64_t> bytes) {
    open_->writeBudget = bytes;
}

bool SimFileSystem::IsValidName(const std::string& name) {
    constexpr std::size_t kMaxNameLength = 255;  // NTFS's limit for one name
    // A table, not a search per character: every path resolved checks each of its names.
    static constexpr auto kForbidden = [] {
        std::array<bool, 256> forbidden{};
        for (std::size_t c = 0; c < 32; ++c) forbidden[c] = true;
        for (const char c : std::string_view("<>:\"/\\|?*")) forbidden[static_cast<unsigned char>(c)] = true;
        return forbidden;
    }();
    if (name.empty() || name.size() > kMaxNameLength || name.back() == '.' || name.back() == ' ')
        return false;
    for (const char c : name)
        if (kForbidden[static_cast<unsigned char>(c)]) return false;
    return !IsReservedDeviceName(name);
}

SimFileSystem::Resolved SimFileSystem::Resolve(const std::string& path) {
    Resolved resolved;
    const ParsedPath parsed = Parse(path);
    if (parsed.status != FileStatus::Ok) {
        resolved.status = parsed.status;
        return resolved;
    }
    resolved.stored.reserve(parsed.parts.size() + 1);
    resolved.stored.emplace_back(1, parsed.drive);
    resolved.type = store_->TypeOf(resolved.stored);
    if (resolved.type != EntryType::Folder) {
        resolved.status = FileStatus::NotFound;
        return resolved;
    }
    for (const std::string& wanted : parsed.parts) {
        if (resolved.type != EntryType::Folder) {
            resolved.status = FileStatus::NotFound;  // a folder on the way is missing
            return resolved;
        }
        const std::optional<FoundEntry> match =
            store_->FindEntry(resolved.stored, [&](const std::string& name) { return SameName(name, wanted); });
        resolved.stored.push_back(match ? match->name : wanted);
        resolved.type = match ? match->type : EntryType::None;
    }
    return resolved;
}

bool SimFileSystem::IsLocked(const StoredPath& stored) const {
    if (locked_.empty()) return false;
    const std::string text = Joined(stored);
    return std::any_of(locked_.begin(), locked_.end(),
                       [&](const std::string& locked) { return SameName(locked, text); });
}

std::optional<std::filesystem::path> SimFileSystem::HostPath(const std::string& path) {
    const Resolved resolved = Resolve(path);
    if (resolved.status != FileStatus::Ok) return std::nullopt;
    return store_->HostPathOf(resolved.stored);
}

std::size_t SimFileSystem::ReadOpens(const std::string& path) {
    const Resolved resolved = Resolve(path);
    const auto found = readOpens_.find(KeyOf(resolved.stored));
    return found != readOpens_.end() ? found->second : 0;
}

void SimFileSystem::Lock(const std::string& path) {
    const Resolved resolved = Resolve(path);
    if (resolved.status == FileStatus::Ok) locked_.insert(Joined(resolved.stored));
}

void SimFileSystem::Unlock(const std::string& path) {
    const Resolved resolved = Resolve(path);
    if (resolved.status != FileStatus::Ok) return;
    const std::string text = Joined(resolved.stored);
    std::erase_if(locked_, [&](const std::string& locked) { return SameName(locked, text); });
}

bool SimFileSystem::FileExists(const std::string& path) {
    const Resolved resolved = Resolve(path);
    return resolved.status == FileStatus::Ok && resolved.type == EntryType::File;
}

bool SimFileSystem::FolderExists(const std::string& path) {
    const Resolved resolved = Resolve(path);
    return resolved.status == FileStatus::Ok && resolved.type == EntryType::Folder;
}

FileStatus SimFileSystem::CreateFolder(const std::string& path) {
    const Resolved resolved = Resolve(path);
    if (resolved.status != FileStatus::Ok) return resolved.status;
    if (resolved.Exists()) return FileStatus::AlreadyExists;
    return store_->MakeFolder(resolved.stored) ? FileStatus::Ok : FileStatus::IoError;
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

FileStatus SimFileSystem::RemoveFolder(const std::string& path) {
    const Resolved resolved = Resolve(path);
    if (resolved.status != FileStatus::Ok) return resolved.status;
    if (resolved.type != EntryType::Folder) return FileStatus::NotFound;
    if (resolved.stored.size() == 1) return FileStatus::AccessDenied;  // a drive
    return store_->Remove(resolved.stored) ? FileStatus::Ok : FileStatus::AccessDenied;  // not empty
}

FileStatus SimFileSystem::Overwrite(const std::string& path, std::string_view bytes) {
    const Resolved resolved = Resolve(path);
    if (resolved.type != EntryType::File) return FileStatus::NotFound;
    std::unique_ptr<StoredWriter> writer = store_->OpenWriter(resolved.stored, false);
    return writer && writer->Write(std::as_bytes(std::span(bytes))) && writer->Close() ? FileStatus::Ok
                                                                                       : FileStatus::IoError;
}

std::vector<std::string> SimFileSystem::ListFiles(const std::string& folder, FileStatus* status) {
    std::vector<std::string> names;
    const Resolved resolved = Resolve(folder);
    FileStatus result = resolved.status;
    if (result == FileStatus::Ok && resolved.type != EntryType::Folder) result = FileStatus::NotFound;
    if (result == FileStatus::Ok) {
        names = store_->FileNames(resolved.stored);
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
    if (!resolved.Exists()) return FileStatus::NotFound;
    if (resolved.type == EntryType::Folder || IsLocked(resolved.stored) || open_->InUse(KeyOf(resolved.stored)))
        return FileStatus::AccessDenied;
    return store_->Remove(resolved.stored) ? FileStatus::Ok : FileStatus::IoError;
}

FileStatus SimFileSystem::MoveReplacing(const std::string& from, const std::string& to) {
    const Resolved source = Resolve(from);
    const Resolved target = Resolve(to);
    if (source.status != FileStatus::Ok) return source.status;
    if (target.status != FileStatus::Ok) return target.status;
    if (!source.Exists()) return FileStatus::NotFound;
    const auto busy = [&](const Resolved& entry) {
        return entry.type == EntryType::Folder || IsLocked(entry.stored) || open_->InUse(KeyOf(entry.stored));
    };
    if (busy(source) || (target.Exists() && busy(target))) return FileStatus::AccessDenied;
    const StoredPath targetFolder(target.stored.begin(), target.stored.end() - 1);
    if (store_->TypeOf(targetFolder) != EntryType::Folder) return FileStatus::NotFound;
    return store_->Move(source.stored, target.stored) ? FileStatus::Ok : FileStatus::IoError;
}

std::unique_ptr<InputStream> SimFileSystem::OpenRead(const std::string& path, FileStatus* status) {
    const Resolved resolved = Resolve(path);
    FileStatus result = resolved.status;
    if (result == FileStatus::Ok && !resolved.Exists()) result = FileStatus::NotFound;
    if (result == FileStatus::Ok && (resolved.type == EntryType::Folder || IsLocked(resolved.stored)))
        result = FileStatus::AccessDenied;
    std::unique_ptr<StoredReader> reader;
    if (result == FileStatus::Ok && (reader = store_->OpenReader(resolved.stored)) == nullptr)
        result = FileStatus::IoError;
    if (status != nullptr) *status = result;
    if (result != FileStatus::Ok) return nullptr;
    ++readOpens_[KeyOf(resolved.stored)];
    return std::make_unique<SimInputStream>(
        std::move(reader), std::make_unique<OpenHandle>(open_, KeyOf(resolved.stored), false));
}

std::unique_ptr<OutputStream> SimFileSystem::OpenWrite(const std::string& path, WriteMode mode,
                                                       FileStatus* status) {
    const Resolved resolved = Resolve(path);
    FileStatus result = resolved.status;
    if (result == FileStatus::Ok && resolved.stored.size() == 1) result = FileStatus::AccessDenied;  // a drive
    const std::string key = KeyOf(resolved.stored);
    if (result == FileStatus::Ok &&
        (resolved.type == EntryType::Folder || IsLocked(resolved.stored) ||
         OpenFiles::Count(open_->writers, key) > 0))  // another writer lets others only read
        result = FileStatus::AccessDenied;
    std::unique_ptr<StoredWriter> writer;
    if (result == FileStatus::Ok &&
        (writer = store_->OpenWriter(resolved.stored, mode == WriteMode::Append)) == nullptr)
        result = FileStatus::IoError;
    if (status != nullptr) *status = result;
    if (result != FileStatus::Ok) return nullptr;
    return std::make_unique<SimOutputStream>(std::move(writer), std::make_unique<OpenHandle>(open_, key, true));
}

}  // namespace dexlane::sim
