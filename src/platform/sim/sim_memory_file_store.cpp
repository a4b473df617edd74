// A file store in memory: a tree of folders whose files hold their bytes.
// Nothing touches the host, so a simulated desktop costs no system calls.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/sim/sim_file_store.h"

namespace dexlane::sim {

namespace {

struct Entry {
    EntryType type = EntryType::Folder;
    std::shared_ptr<std::string> bytes;          // a file's, shared with its open streams
    std::map<std::string, Entry> children;       // a folder's, by stored name
};

class MemoryReader : public StoredReader {
public:
    explicit MemoryReader(std::shared_ptr<const std::string> bytes)
        : bytes_(std::move(bytes)), size_(bytes_->size()) {}
    std::size_t Read(std::span<std::byte> buffer) override {
        const std::size_t end = std::min<std::size_t>(size_, bytes_->size());  // cut by a writer meanwhile
        const std::size_t count = position_ < end ? std::min(buffer.size(), end - position_) : 0;
        std::memcpy(buffer.data(), bytes_->data() + position_, count);
        position_ += count;
        return count;
    }
    bool Seek(std::uint64_t position) override {
        if (position > size_) return false;
        position_ = static_cast<std::size_t>(position);
        return true;
    }
    std::uint64_t Size() const override { return size_; }

private:
    std::shared_ptr<const std::string> bytes_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// Keeps what it is given until it closes, as the backends' buffered writes
// keep anything short from readers of the file.
class MemoryWriter : public StoredWriter {
public:
    explicit MemoryWriter(std::shared_ptr<std::string> bytes) : bytes_(std::move(bytes)) {}
    ~MemoryWriter() override { Close(); }
    bool Write(std::span<const std::byte> data) override {
        pending_.append(reinterpret_cast<const char*>(data.data()), data.size());
        return true;
    }
    bool Flush() override {
        bytes_->append(pending_);
        pending_.clear();
        return true;
    }
    bool Close() override { return Flush(); }

private:
    std::shared_ptr<std::string> bytes_;
    std::string pending_;
};

class MemoryStore : public FileStore {
public:
    MemoryStore() { root_.children["C"] = Entry{}; }

    EntryType TypeOf(const StoredPath& path) override {
        const Entry* entry = path.empty() ? nullptr : Find(path);
        return entry == nullptr ? EntryType::None : entry->type;
    }
    std::optional<FoundEntry> FindEntry(const StoredPath& folder,
                                        const std::function<bool(const std::string&)>& matches) override {
        if (const Entry* entry = Folder(folder))
            for (const auto& [name, child] : entry->children)
                if (matches(name)) return FoundEntry{name, child.type};
        return std::nullopt;
    }
    std::vector<std::string> FileNames(const StoredPath& folder) override {
        std::vector<std::string> names;
        if (const Entry* entry = Folder(folder))
            for (const auto& [name, child] : entry->children)
                if (child.type == EntryType::File) names.push_back(name);
        return names;
    }
    bool MakeFolder(const StoredPath& path) override {
        Entry* parent = Parent(path);
        return parent != nullptr && parent->children.try_emplace(path.back()).second;
    }
    bool Remove(const StoredPath& path) override {
        Entry* parent = Parent(path);
        if (parent == nullptr) return false;
        const auto it = parent->children.find(path.back());
        if (it == parent->children.end() || !it->second.children.empty()) return false;
        parent->children.erase(it);
        return true;
    }
    bool Move(const StoredPath& from, const StoredPath& to) override {
        Entry* source = Parent(from);
        Entry* target = Parent(to);
        if (source == nullptr || target == nullptr) return false;
        auto node = source->children.extract(from.back());
        if (node.empty()) return false;
        Entry moved = std::move(node.mapped());
        target->children.insert_or_assign(to.back(), std::move(moved));
        return true;
    }
    std::unique_ptr<StoredReader> OpenReader(const StoredPath& path) override {
        const Entry* entry = Find(path);
        if (entry == nullptr || entry->type != EntryType::File) return nullptr;
        return std::make_unique<MemoryReader>(entry->bytes);
    }
    std::unique_ptr<StoredWriter> OpenWriter(const StoredPath& path, bool append) override {
        Entry* parent = Parent(path);
        if (parent == nullptr) return nullptr;
        const auto [it, created] = parent->children.try_emplace(path.back());
        Entry& entry = it->second;
        if (created) {
            entry.type = EntryType::File;
            entry.bytes = std::make_shared<std::string>();
        }
        if (entry.type != EntryType::File) return nullptr;
        if (!append) entry.bytes->clear();
        return std::make_unique<MemoryWriter>(entry.bytes);
    }
    std::optional<std::filesystem::path> HostPathOf(const StoredPath&) override { return std::nullopt; }

private:
    // The entry at the first `depth` names of path (all of them by default).
    Entry* Find(const StoredPath& path, std::size_t depth = SIZE_MAX) {
        Entry* entry = &root_;
        for (std::size_t i = 0; i < std::min(depth, path.size()); ++i) {
            const auto it = entry->children.find(path[i]);
            if (it == entry->children.end()) return nullptr;
            entry = &it->second;
        }
        return entry;
    }
    Entry* Folder(const StoredPath& path, std::size_t depth = SIZE_MAX) {
        Entry* entry = path.empty() ? nullptr : Find(path, depth);
        return entry != nullptr && entry->type == EntryType::Folder ? entry : nullptr;
    }
    // The folder that holds (or is to hold) the entry at path; no drive has one.
    Entry* Parent(const StoredPath& path) { return path.size() < 2 ? nullptr : Folder(path, path.size() - 1); }

    Entry root_;  // its children are the drives
};

}  // namespace

std::unique_ptr<FileStore> MemoryFileStore() {
    return std::make_unique<MemoryStore>();
}

}  // namespace dexlane::sim
