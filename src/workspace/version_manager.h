// VersionManager: tells the format version of a workspace file and reads the
// password stored in it, asking the user for it in PasswordWindow.
#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop.h"
#include "platform/ui.h"

namespace dexlane {

// DetectFormatVersion's result for a file that could not be opened (its status
// then says why). Files themselves only lead to 2, 3 or another stored version.
constexpr std::int32_t kVersionUnreadable = 0;

class VersionManager {
public:
    VersionManager(Desktop& desktop, ui::Toolkit& toolkit);

    // 2 for a file without version header (also an empty file or one shorter
    // than a Long), else the stored FormatVersion (0 when it is cut off).
    // kVersionUnreadable with *status set when the file cannot be opened.
    [[nodiscard]] std::int32_t DetectFormatVersion(const std::string& path, FileStatus* status = nullptr);

    // Reads the password record of the workspace file at path (version 2 or 3)
    // and, when there is one, asks for the password in PasswordWindow. A file
    // without password leaves PasswordAccepted as it was. A password record that
    // is cut off or claims more bytes than the file holds, and a file that cannot
    // be opened, are reported in a message box and leave PasswordAccepted false.
    void ReadStoredPassword(const std::string& path, std::int32_t version);

    const std::string& StoredPassword() const { return storedPassword_; }
    bool PasswordAccepted() const { return passwordAccepted_; }
    void SetPasswordAccepted(bool accepted) { passwordAccepted_ = accepted; }
    // The last ReadStoredPassword refused the file because its password could
    // not be read, not because the user gave up.
    bool PasswordUnreadable() const { return passwordUnreadable_; }

private:
    void RefuseDamagedPassword();

    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    std::string storedPassword_;
    bool passwordAccepted_ = false;
    bool passwordUnreadable_ = false;
};

}  // namespace dexlane
