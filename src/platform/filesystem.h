// Files as the program sees them: Windows paths ("C:\...\My Macros\a.dxln"),
// names compared without regard to case, binary streams for workspace files and
// whole-file text for the run log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dexlane {

enum class [[nodiscard]] FileStatus{
    Ok,
    NotFound,      // the file or a folder on its path does not exist
    InvalidName,   // the file system refuses the name
    AccessDenied,  // locked, read-only or not permitted
    AlreadyExists,
    IoError,
};

// Short English description for messages ("the file does not exist", ...).
const char* Describe(FileStatus status);

class InputStream {
public:
    virtual ~InputStream() = default;
    // Reads up to buffer.size() bytes; returns how many were read (0 at the end).
    [[nodiscard]] virtual std::size_t Read(std::span<std::byte> buffer) = 0;
    // Moves to the byte at position (at most Size()), so that a reader can
    // look at the end of a file and come back; false when it cannot, and the
    // stream then stays where it was.
    [[nodiscard]] virtual bool Seek(std::uint64_t position) = 0;
    virtual std::uint64_t Size() const = 0;
    virtual std::uint64_t Position() const = 0;
    std::uint64_t Remaining() const { return Size() - Position(); }
};

class OutputStream {
public:
    virtual ~OutputStream() = default;
    // Appends all of data; false when the file system could not take it.
    [[nodiscard]] virtual bool Write(std::span<const std::byte> data) = 0;
    // Hands what the stream still buffers to the file system, so that a
    // process that ends without closing it leaves it in the file. False when
    // the file system could not take it. Streams that do not buffer have
    // nothing to do.
    [[nodiscard]] virtual bool Flush() { return true; }
    // Flushes and closes; false when the data could not be stored. Idempotent.
    [[nodiscard]] virtual bool Close() = 0;
};

enum class WriteMode { Truncate, Append };

class FileSystem {
public:
    virtual ~FileSystem() = default;

    [[nodiscard]] virtual bool FileExists(const std::string& path) = 0;
    [[nodiscard]] virtual bool FolderExists(const std::string& path) = 0;
    virtual FileStatus CreateFolder(const std::string& path) = 0;
    // Names (not paths) of the files directly inside folder, in the order the
    // file system lists them.
    [[nodiscard]] virtual std::vector<std::string> ListFiles(const std::string& folder,
                                                             FileStatus* status = nullptr) = 0;
    virtual FileStatus DeleteFileAt(const std::string& path) = 0;
    // Moves the file at from to the path to, replacing a file there in one
    // step: a complete new file takes the old one's place, or nothing changes.
    // Both paths lie on one volume (for instance in one folder).
    virtual FileStatus MoveReplacing(const std::string& from, const std::string& to) = 0;

    [[nodiscard]] virtual std::unique_ptr<InputStream> OpenRead(const std::string& path,
                                                                FileStatus* status = nullptr) = 0;
    [[nodiscard]] virtual std::unique_ptr<OutputStream> OpenWrite(const std::string& path, WriteMode mode,
                                                                  FileStatus* status = nullptr) = 0;
};

// Whole-file helpers built on the streams (the run log is rewritten whole).
[[nodiscard]] std::optional<std::string> ReadAllBytes(FileSystem& files, const std::string& path,
                                                      FileStatus* status = nullptr);
FileStatus WriteAllBytes(FileSystem& files, const std::string& path, std::string_view bytes);

// Path helpers for Windows paths, usable on any host.
std::string JoinPath(const std::string& folder, const std::string& name);
std::string FileNameOf(const std::string& path);
std::string FolderOf(const std::string& path);
// The longest path Windows opens without the long-path prefix (MAX_PATH less
// its terminator), in UTF-16 units, and a UTF-8 path's length in those units.
inline constexpr std::size_t kLongestPath = 259;
std::size_t Utf16Length(std::string_view utf8);
// File names compared as Windows compares them: without regard to case
// (of Latin, Greek and Cyrillic letters), by their UTF-16 units.
bool SameFileName(std::string_view a, std::string_view b);
// Whether text begins with prefix, compared as file names are.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
// The name of the file at path as its folder spells it ("" when there is no
// such file): a path typed in another case still finds the stored name.
std::string StoredFileName(FileSystem& files, const std::string& path);
// The order NTFS lists a folder in: by the UTF-16 units of the names in upper
// case, so that a character beyond the Basic Multilingual Plane (a surrogate
// pair) lists before U+E000..U+FFFF; names that differ only in case, as on
// other file systems, by their bytes.
bool ListsBefore(std::string_view a, std::string_view b);

}  // namespace dexlane
