// The screen record that closes a workspace file, found from the file's end:
// its last Long is the record's size, so that the playback learns what the
// recording was made on before it plays the first event.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/filesystem.h"
#include "workspace/workspace_records.h"

namespace dexlane {

// `open` opens the file afresh, from its first byte (nullptr when it cannot).
// Empty when the file ends in no whole, well-formed screen record.
std::optional<ScreenRecord> ReadClosingScreenRecord(const std::function<std::unique_ptr<InputStream>()>& open);

}  // namespace dexlane
