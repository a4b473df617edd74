// The program's files on the real file system: UTF-8 paths, through the wide file API.
#pragma once

#include "platform/filesystem.h"

namespace dexlane::win32 {

class Win32FileSystem : public FileSystem {
public:
    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    FileStatus CreateFolder(const std::string& path) override;
    std::vector<std::string> ListFiles(const std::string& folder, FileStatus* status = nullptr) override;
    FileStatus DeleteFileAt(const std::string& path) override;
    FileStatus MoveReplacing(const std::string& from, const std::string& to) override;
    std::unique_ptr<InputStream> OpenRead(const std::string& path, FileStatus* status = nullptr) override;
    std::unique_ptr<OutputStream> OpenWrite(const std::string& path, WriteMode mode,
                                            FileStatus* status = nullptr) override;
};

// The FileStatus of a Win32 error code (GetLastError).
FileStatus StatusOfError(unsigned long error);

}  // namespace dexlane::win32
