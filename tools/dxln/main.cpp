#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "dxln_commands.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

int Run(const std::vector<std::string>& arguments) {
    try {
        return dexlane::dxln::RunDxln(arguments, std::cout, std::cerr);
    } catch (const std::exception& e) {
        // Out of memory and the like: still one clear line, never an abort.
        std::cerr << "dxln: " << e.what() << '\n';
        return dexlane::dxln::kExitError;
    }
}

}  // namespace

#ifdef _WIN32
// The wide entry point: paths in any script reach the tool whole, as UTF-8.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, argument.data(), size, nullptr, nullptr);
        argument.resize(argument.size() - 1);  // the terminator
        arguments.push_back(std::move(argument));
    }
    return Run(arguments);
}
#else
int main(int argc, char** argv) {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
