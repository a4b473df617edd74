// The file a save writes in "My Macros" before it takes the workspace file's
// own name: a save cut off midway leaves it behind, and it is no workspace
// file to offer.
#pragma once

namespace dexlane {

inline constexpr const char* kUnfinishedSaveFileName = "TempZAD.saving";

}  // namespace dexlane
