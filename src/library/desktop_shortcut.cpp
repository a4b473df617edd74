#include "library/desktop_shortcut.h"

#include "library/file_lists.h"

namespace dexlane {

DesktopShortcut::DesktopShortcut(Desktop& desktop, ui::Toolkit& toolkit)
    : desktop_(desktop), toolkit_(toolkit) {}

ShortcutOutcome DesktopShortcut::CreateShortcutForListedFile(const std::string& name) {
    if (name.empty()) {
        toolkit_.ShowMessageBox("Please select a file to create a shortcut for", "Dexlane", ui::mb::Ok);
        return ShortcutOutcome::NoName;
    }
    return CreateDesktopShortcut(JoinPath(JoinPath(desktop_.ProgramFolder(), kMacroFolderName), name));
}

ShortcutOutcome DesktopShortcut::CreateDesktopShortcut(const std::string& target) {
    const std::string fileName = StoredFileName(desktop_.Files(), target);
    if (fileName.empty()) return ShortcutOutcome::NoFile;
    const std::string folder = target.substr(0, target.size() - FileNameOf(target).size());
    const std::string desktopFolder = desktop_.DesktopFolder();
    if (desktopFolder.empty()) return ShortcutOutcome::NotMade;
    // Only the folder passes through the environment expansion: a file name
    // that holds "%...%" names that file, not another one.
    const std::string expandedFolder = desktop_.ExpandEnvironment(folder);
    // The link starts the program with the file, as the file type's open
    // command does: it plays also where no file type is registered (a
    // portable copy).
    const std::string program = desktop_.ProcessProgramFile(desktop_.CurrentProcess());
    if (program.empty()) return ShortcutOutcome::NotMade;
    const ShellLink shellLink{.targetPath = program,
                              .arguments = "\"" + expandedFolder + fileName + "\"",
                              .workingFolder = expandedFolder,
                              .iconFile = program,
                              .iconIndex = 0,
                              .showCommand = kShowNoActivate};
    const std::string link = JoinPath(desktopFolder, "Shortcut to " + fileName + ".lnk");
    return desktop_.CreateShortcut(link, shellLink) ? ShortcutOutcome::Made : ShortcutOutcome::NotMade;
}

}  // namespace dexlane
