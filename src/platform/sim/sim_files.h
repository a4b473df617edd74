// A Windows-like file system kept in memory, or confined to a host folder
// (drive C lives in <sandbox>/C, and streams read and write the host files
// directly). Paths are Windows paths ("C:\Program Files\Dexlane\a.dxln", '/'
// also separates). Names compare without regard to case: a path resolves to
// the entry whose name matches ignoring case, and a new file keeps the case it
// was first created with. Open streams share a file as the Win32 backend opens
// it: readers let others read and write, a writer lets others only read, and
// nobody lets the file be deleted while it is open.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/filesystem.h"
#include "platform/sim/sim_file_store.h"

namespace dexlane::sim {

class SimFileSystem : public FileSystem {
public:
    SimFileSystem();  // in memory
    explicit SimFileSystem(std::filesystem::path sandbox);
    ~SimFileSystem() override;

    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    FileStatus CreateFolder(const std::string& path) override;
    std::vector<std::string> ListFiles(const std::string& folder, FileStatus* status = nullptr) override;
    FileStatus DeleteFileAt(const std::string& path) override;
    FileStatus MoveReplacing(const std::string& from, const std::string& to) override;
    std::unique_ptr<InputStream> OpenRead(const std::string& path, FileStatus* status = nullptr) override;
    std::unique_ptr<OutputStream> OpenWrite(const std::string& path, WriteMode mode,
                                            FileStatus* status = nullptr) override;

    // --- test helpers ---
    // A locked file refuses to be opened or deleted (AccessDenied).
    void Lock(const std::string& path);
    void Unlock(const std::string& path);
    // Replaces the bytes of a file, whoever holds it open: what a fault of the
    // disk or of the program itself may leave in it.
    FileStatus Overwrite(const std::string& path, std::string_view bytes);
    // Creates the folder and every missing folder above it.
    FileStatus CreateFolders(const std::string& path);
    // Removes an empty folder, as a user may while the program runs.
    FileStatus RemoveFolder(const std::string& path);
    // The host path of a Windows path, or nullopt when the path is not valid
    // or the files are kept in memory.
    std::optional<std::filesystem::path> HostPath(const std::string& path);
    // Writes at most this many more bytes across all output streams, then
    // refuses (a full disk); nullopt removes the limit.
    void LimitWrites(std::optional<std::uint64_t> bytes);
    // Lists folders backwards, as a file system that keeps no order of names
    // (FAT, a network share) may list them.
    void ListBackwards(bool backwards) { listBackwards_ = backwards; }
    // How many times the file at path has been opened for reading.
    std::size_t ReadOpens(const std::string& path);

    static bool IsValidName(const std::string& name);

private:
    struct Resolved {
        FileStatus status = FileStatus::Ok;
        StoredPath stored;  // existing entries in their stored case
        EntryType type = EntryType::None;
        bool Exists() const { return type != EntryType::None; }
    };
    Resolved Resolve(const std::string& path);
    bool IsLocked(const StoredPath& stored) const;

    std::unique_ptr<FileStore> store_;
    std::set<std::string> locked_;  // stored paths
    bool listBackwards_ = false;
    std::map<std::string, std::size_t> readOpens_;  // by the key of the open-files table
    std::shared_ptr<struct OpenFiles> open_;  // shared with the streams
};

}  // namespace dexlane::sim
