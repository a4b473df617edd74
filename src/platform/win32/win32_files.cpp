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

// A full path in the form that reaches the file itself: without the prefix,
// Windows takes a name such as "aux.dxln" or "com1.txt" in any folder for a
// device, whose opening hangs or reads nothing. The prefix also lifts the
// limit of MAX_PATH. It turns off the system's tidying of the path, so it
// goes only before paths that are already full and tidy: the program's own.
std::wstring FilePath(const std::string& path) {
    const std::wstring wide = Wide(path);
    const bool driveLetter = wide.size() >= 3 && wide[1] == L':' && wide[2] == L'\\' &&
                             ((wide[0] >= L'A' && wide[0] <= L'Z') || (wide[0] >= L'a' && wide[0] <= L'z'));
    const bool tidy = wide.find(L'/') == std::wstring::npos && wide.find(L"\\\\", 2) == std::wstring::npos &&
                      wide.find(L"\\.\\") == std::wstring::npos &&
                      wide.find(L"\\..\\") == std::wstring::npos && !wide.ends_with(L"\\.") &&
                      !wide.ends_with(L"\\..");
    if (!tidy) return wide;
    if (driveLetter) return L"\\\\?\\" + wide;
    const bool share = wide.starts_with(L"\\\\") && !wide.starts_with(L"\\\\?\\") &&
                       !wide.starts_with(L"\\\\.\\");
    if (share) return L"\\\\?\\UNC\\" + wide.substr(2);
    return wide;
}

DWORD Attributes(const std::string& path) {
    return GetFileAttributesW(FilePath(path).c_str());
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
    return CreateDirectoryW(FilePath(path).c_str(), nullptr) ? FileStatus::Ok : StatusOfError(GetLastError());
}

std::vector<std::string> Win32FileSystem::ListFiles(const std::string& folder, FileStatus* status) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const FindHandle search{FindFirstFileW(FilePath(JoinPath(folder, "*")).c_str(), &found)};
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
    return DeleteFileW(FilePath(path).c_str()) ? FileStatus::Ok : StatusOfError(GetLastError());
}

FileStatus Win32FileSystem::MoveReplacing(const std::string& from, const std::string& to) {
    return MoveFileExW(FilePath(from).c_str(), FilePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? FileStatus::Ok
               : StatusOfError(GetLastError());
}

std::unique_ptr<InputStream> Win32FileSystem::OpenRead(const std::string& path, FileStatus* status) {
    FileHandle file{CreateFileW(FilePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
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
    FileHandle file{CreateFileW(FilePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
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
