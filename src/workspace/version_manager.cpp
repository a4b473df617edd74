#include "workspace/version_manager.h"

#include "base/message_boxes.h"
#include "workspace/password_scramble.h"
#include "workspace/password_window.h"
#include "workspace/workspace_reader.h"

namespace dexlane {

VersionManager::VersionManager(Desktop& desktop, ui::Toolkit& toolkit)
    : desktop_(desktop), toolkit_(toolkit) {}

std::int32_t VersionManager::DetectFormatVersion(const std::string& path, FileStatus* status) {
    auto in = desktop_.Files().OpenRead(path, status);
    if (!in) return kVersionUnreadable;
    WorkspaceReader reader(*in);
    if (reader.ReadRecordKind() != kVersionMarker) return kFormatVersion2;
    return reader.ReadLong().value_or(kVersionUnreadable);
}

void VersionManager::ReadStoredPassword(const std::string& path, std::int32_t version) {
    passwordUnreadable_ = false;
    if (version != kFormatVersion2 && version != kFormatVersion3) return;
    auto in = desktop_.Files().OpenRead(path);
    if (!in) {
        // Whether the file is protected cannot be told: do not let it play.
        RefuseDamagedPassword();
        return;
    }
    WorkspaceReader reader(*in);
    if (version == kFormatVersion3) {
        reader.ReadRecordKind();
        reader.ReadLong();
    }
    if (reader.ReadRecordKind() != kPasswordRecordKind) return;
    // The length is checked against the bytes left before anything is allocated.
    const auto record = reader.ReadPasswordBody();
    in.reset();
    if (!record) {
        RefuseDamagedPassword();
        return;
    }
    storedPassword_ = ScramblePassword(record->ScrambledPassword, kUnscrambleMode).value_or(std::string());
    PasswordWindow form(toolkit_, desktop_, storedPassword_);
    form.ShowModal();
    passwordAccepted_ = form.PasswordAccepted();
}

void VersionManager::RefuseDamagedPassword() {
    passwordAccepted_ = false;
    passwordUnreadable_ = true;
    ShowErrorBox(toolkit_, "Error reading the password from the recorded file.", ui::mb::SystemModal);
}

}  // namespace dexlane
