// libFuzzer target: any bytes played as a workspace file by the interpreters
// on the simulated desktop, through the playback driver's phases (all but the
// password step), with a Notepad window for the recorded windows to match.
// Whatever the file holds, the playback must end, and leave the program idle
// with no key or mouse button held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sim_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dexlane;
    fuzzing::SimProgram program;
    const std::string path = JoinPath(program.MacroFolder(), "fuzz.dxln");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (WriteAllBytes(program.desktop.Files(), path, bytes) != FileStatus::Ok) std::abort();

    if (program.driver.OpenFile({.path = path}) != FileStatus::Ok) std::abort();
    program.driver.ArmPlayback();
    program.driver.SetUpPlayback();
    program.driver.RunInterpreter();
    program.driver.EndPlayback();
    if (!program.IdleAfterPlayback()) std::abort();
    return 0;
}
