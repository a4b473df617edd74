// `dxln dump`: the JSON form of a workspace file (see document_json.h), written
// while the file is walked, so that even a long recording is never held whole.
// Every window and event stands on a line of its own, for editing by hand.
#pragma once

#include <ostream>

#include "platform/filesystem.h"
#include "workspace/workspace_walk.h"

namespace dexlane::dxln {

WalkResult DumpWorkspaceJson(InputStream& in, std::ostream& out);

}  // namespace dexlane::dxln
