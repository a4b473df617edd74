// Where a simulated file system keeps its folders and files: in memory, or in
// a folder of the host. A store knows nothing of Windows: it is handed paths of
// stored names (the drive letter, then each name in the case the entry was made
// with) that SimFileSystem has already resolved, and does what it is told.
// Which names match, who may open what and how much may be written are
// SimFileSystem's to decide, the same for every store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dexlane::sim {

// The drive letter, then the names down to the entry.
using StoredPath = std::vector<std::string>;

enum class EntryType { None, File, Folder };

struct FoundEntry {
    std::string name;  // in its stored case
    EntryType type;
};

class StoredReader {
public:
    virtual ~StoredReader() = default;
    virtual std::size_t Read(std::span<std::byte> buffer) = 0;
    virtual bool Seek(std::uint64_t position) = 0;  // at most Size()
    virtual std::uint64_t Size() const = 0;       // when it was opened
};

class StoredWriter {
public:
    virtual ~StoredWriter() = default;
    virtual bool Write(std::span<const std::byte> data) = 0;
    // What was written reaches the file, where readers see it.
    virtual bool Flush() { return true; }
    virtual bool Close() = 0;  // once
};

class FileStore {
public:
    virtual ~FileStore() = default;
    virtual EntryType TypeOf(const StoredPath& path) = 0;
    // The first entry of the folder whose name `matches`.
    virtual std::optional<FoundEntry> FindEntry(const StoredPath& folder,
                                                 const std::function<bool(const std::string&)>& matches) = 0;
    // The names of the files (not the folders) in the folder, in no particular order.
    virtual std::vector<std::string> FileNames(const StoredPath& folder) = 0;
    virtual bool MakeFolder(const StoredPath& path) = 0;
    // Removes a file or an empty folder.
    virtual bool Remove(const StoredPath& path) = 0;
    // Moves a file to a path in an existing folder, replacing a file there.
    virtual bool Move(const StoredPath& from, const StoredPath& to) = 0;
    virtual std::unique_ptr<StoredReader> OpenReader(const StoredPath& path) = 0;
    // Creates the file or opens it empty (append false) or at its end (append true).
    virtual std::unique_ptr<StoredWriter> OpenWriter(const StoredPath& path, bool append) = 0;
    // The host path of the entry, for a store that keeps its files on the host.
    virtual std::optional<std::filesystem::path> HostPathOf(const StoredPath& path) = 0;
};

// Drive C as an empty folder in memory.
std::unique_ptr<FileStore> MemoryFileStore();
// Drive C as <sandbox>/C, created when missing.
std::unique_ptr<FileStore> HostFolderFileStore(std::filesystem::path sandbox);

}  // namespace dexlane::sim
