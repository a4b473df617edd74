// libFuzzer target: any text as the command line after the program's path, as
// a shortcut or a scheduled task passes it, taken apart and played by the
// playback driver on the simulated desktop, where one workspace file exists.
// Whatever it says, the path it names is played or refused, and the program is
// idle afterwards with no key or mouse button held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/command_line.h"
#include "sim_program.h"
#include "workspace/memory_streams.h"
#include "workspace/workspace_writer.h"

namespace {

using namespace dexlane;

// A short recording into Notepad.
std::string MorningFile() {
    MemoryOutputStream file;
    const bool written =
        WriteVersionHeader(file) &&
        WriteWindowRecord(file, {1, "Untitled - Notepad", "Notepad", 10, 10, 300, 400, false, false}) &&
        WriteLockKeyRecord(file, false, false) && WriteEvent(file, KeyboardEventRecord{1, 'A', 0, 0, 5}) &&
        WriteEvent(file, KeyboardEventRecord{1, 'A', 1, 0, 5});
    if (!written) std::abort();
    return file.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> path = WorkspacePathOfCommandLine(text);
    if (!path) {
        if (!text.empty()) std::abort();
        return 0;
    }
    if (path->size() > text.size()) std::abort();

    fuzzing::SimProgram program;
    static const std::string morning = MorningFile();
    if (WriteAllBytes(program.desktop.Files(), JoinPath(program.MacroFolder(), "morning.dxln"), morning) !=
        FileStatus::Ok)
        std::abort();

    program.driver.Play({.path = *path});
    if (!program.IdleAfterPlayback() || program.surroundings.runs > 1) std::abort();
    return 0;
}
