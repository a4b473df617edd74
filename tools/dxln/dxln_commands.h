// The dxln commands on workspace files:
//   dxln dump FILE        the file as one JSON document on stdout
//   dxln build JSON OUT   the workspace file a JSON document describes
//   dxln check FILE       exit 0 when well-formed, else 1 and the first problem
// Bad arguments, unreadable files and bad JSON: one line on stderr, exit 2.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace dexlane::dxln {

constexpr int kExitOk = 0;
constexpr int kExitProblem = 1;  // check: the file is not well-formed
constexpr int kExitError = 2;

// args: the command line without the program name.
int RunDxln(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace dexlane::dxln
