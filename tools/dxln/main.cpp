#include <exception>
#include <iostream>

#include "dxln_commands.h"

int main(int argc, char** argv) {
    try {
        return dexlane::dxln::RunDxln(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    } catch (const std::exception& e) {
        // Out of memory and the like: still one clear line, never an abort.
        std::cerr << "dxln: " << e.what() << '\n';
        return dexlane::dxln::kExitError;
    }
}
