#include "platform/win32/win32_files.h"

#include <windows.h>

#include "platform/win32/owned_handles.h"
#include "platform/win32/text_conversion.h"
#include "platform/win32/win32_file_streams.h"

namespace dexlane::win32 {
namespace {

void Report(FileStatus* status, FileStatus value) {
    if (status) *status = value;
}

DWORD Attributes(const std::string& path) {
    return GetFileAttributesW(Wide(path).c_str());
}

}  // namespace

FileStatus StatusOfError(unsigned long error) {
    switch (error) {
        case ERROR_SUCCESS:
            return FileStatus::Ok;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_NOT_READY:
        case ERROR_DIRECTORY:  // a folder on the path is a file
            return FileStatus::NotFound;
        case ERROR_INVALID_NAME:
        case ERROR_FILENAME_EXCED_RANGE:
            return FileStatus::InvalidName;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return FileStatus::AccessDenied;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            return FileStatus::AlreadyExists;
        default:
            return FileStatus::IoError;
    }
}

bool Win32FileSystem::FileExists(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::FolderExists(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

FileStatus Win32FileSystem::CreateFolder(const std::string& path) {
    return CreateDirectoryW(Wide(path).c_str(), nullptr) ? FileStatus::Ok : StatusOfError(GetLastError());
}

std::vector<std::string> Win32FileSystem::ListFiles(const std::string& folder, FileStatus* status) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const FindHandle search{FindFirstFileW(Wide(JoinPath(folder, "*")).c_str(), &found)};
    if (!search) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND && FolderExists(folder)) {
            Report(status, FileStatus::Ok);  // an existing folder without entries
        } else {
            // A file of that name is no folder (some systems call "file\*" an invalid name).
            Report(status, FileExists(folder) ? FileStatus::NotFound : StatusOfError(error));
        }
        return names;
    }
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(Utf8(found.cFileName));
    } while (FindNextFileW(search.Get(), &found));
    const DWORD error = GetLastError();
    Report(status, error == ERROR_NO_MORE_FILES ? FileStatus::Ok : StatusOfError(error));
    return names;
}

FileStatus Win32FileSystem::DeleteFileAt(const std::string& path) {
    return DeleteFileW(Wide(path).c_str()) ? FileStatus::Ok : StatusOfError(GetLastError());
}

FileStatus Win32FileSystem::MoveReplacing(const std::string& from, const std::string& to) {
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? FileStatus::Ok
               : StatusOfError(GetLastError());
}

std::unique_ptr<InputStream> Win32FileSystem::OpenRead(const std::string& path, FileStatus* status) {
    FileHandle file{CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
    if (!file) {
        Report(status, StatusOfError(GetLastError()));
        return nullptr;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size)) {
        Report(status, StatusOfError(GetLastError()));
        return nullptr;
    }
    Report(status, FileStatus::Ok);
    return std::make_unique<Win32InputStream>(std::move(file), static_cast<std::uint64_t>(size.QuadPart));
}

std::unique_ptr<OutputStream> Win32FileSystem::OpenWrite(const std::string& path, WriteMode mode,
                                                         FileStatus* status) {
    const DWORD disposition = mode == WriteMode::Truncate ? CREATE_ALWAYS : OPEN_ALWAYS;
    FileHandle file{CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!file) {
        Report(status, StatusOfError(GetLastError()));
        return nullptr;
    }
    if (mode == WriteMode::Append &&
        SetFilePointer(file.Get(), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) {
        Report(status, StatusOfError(GetLastError()));
        return nullptr;
    }
    Report(status, FileStatus::Ok);
    return std::make_unique<Win32OutputStream>(std::move(file));
}

}  // namespace dexlane::win32
