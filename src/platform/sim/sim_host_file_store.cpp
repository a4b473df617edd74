// A file store in a folder of the host: drive C is <sandbox>/C.
#include <cstdio>

#include "platform/sim/sim_file_store.h"

namespace dexlane::sim {

namespace fs = std::filesystem;

namespace {

class HostReader : public StoredReader {
public:
    HostReader(std::FILE* file, std::uint64_t size) : file_(file), size_(size) {}
    ~HostReader() override { std::fclose(file_); }
    std::size_t Read(std::span<std::byte> buffer) override {
        return std::fread(buffer.data(), 1, buffer.size(), file_);
    }
    bool Seek(std::uint64_t position) override {
        return position <= size_ && fseeko(file_, static_cast<off_t>(position), SEEK_SET) == 0;
    }
    std::uint64_t Size() const override { return size_; }

private:
    std::FILE* file_;
    std::uint64_t size_;
};

class HostWriter : public StoredWriter {
public:
    explicit HostWriter(std::FILE* file) : file_(file) {}
    ~HostWriter() override { Close(); }
    bool Write(std::span<const std::byte> data) override {
        return std::fwrite(data.data(), 1, data.size(), file_) == data.size();
    }
    bool Flush() override { return file_ != nullptr && std::fflush(file_) == 0; }
    bool Close() override {
        if (file_ == nullptr) return true;
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        return closed;
    }

private:
    std::FILE* file_;
};

class HostFolderStore : public FileStore {
public:
    explicit HostFolderStore(fs::path sandbox) : sandbox_(std::move(sandbox)) {
        fs::create_directories(sandbox_ / "C");
    }

    EntryType TypeOf(const StoredPath& path) override {
        if (path.empty()) return EntryType::None;
        std::error_code error;
        return TypeOf(fs::status(Host(path), error));
    }
    std::optional<FoundEntry> FindEntry(const StoredPath& folder,
                                        const std::function<bool(const std::string&)>& matches) override {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(Host(folder), error)) {
            std::string name = entry.path().filename().string();
            if (matches(name)) return FoundEntry{std::move(name), TypeOf(entry.status(error))};
        }
        return std::nullopt;
    }
    std::vector<std::string> FileNames(const StoredPath& folder) override {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(Host(folder), error))
            if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
        return names;
    }
    bool MakeFolder(const StoredPath& path) override {
        std::error_code error;
        fs::create_directory(Host(path), error);
        return !error;
    }
    bool Remove(const StoredPath& path) override {
        std::error_code error;
        fs::remove(Host(path), error);
        return !error;
    }
    bool Move(const StoredPath& from, const StoredPath& to) override {
        std::error_code error;
        fs::rename(Host(from), Host(to), error);  // replaces the target atomically
        return !error;
    }
    std::unique_ptr<StoredReader> OpenReader(const StoredPath& path) override {
        const fs::path host = Host(path);
        std::FILE* file = std::fopen(host.c_str(), "rb");
        if (file == nullptr) return nullptr;
        std::error_code error;
        return std::make_unique<HostReader>(file, fs::file_size(host, error));
    }
    std::unique_ptr<StoredWriter> OpenWriter(const StoredPath& path, bool append) override {
        std::FILE* file = std::fopen(Host(path).c_str(), append ? "ab" : "wb");
        if (file == nullptr) return nullptr;
        return std::make_unique<HostWriter>(file);
    }
    std::optional<fs::path> HostPathOf(const StoredPath& path) override { return Host(path); }

private:
    static EntryType TypeOf(const fs::file_status& status) {
        if (fs::is_directory(status)) return EntryType::Folder;
        if (fs::is_regular_file(status)) return EntryType::File;
        return EntryType::None;
    }
    fs::path Host(const StoredPath& path) const {
        fs::path host = sandbox_;
        for (const std::string& name : path) host /= name;
        return host;
    }

    fs::path sandbox_;
};

}  // namespace

std::unique_ptr<FileStore> HostFolderFileStore(fs::path sandbox) {
    return std::make_unique<HostFolderStore>(std::move(sandbox));
}

}  // namespace dexlane::sim
