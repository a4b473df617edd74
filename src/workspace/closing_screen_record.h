// The screen record that closes a workspace file, found from the file's end:
// its last Long is the record's size, so that the playback learns what the
// recording was made on before it plays the first event.
#pragma once

#include <optional>

#include "platform/filesystem.h"
#include "workspace/workspace_records.h"

namespace dexlane {

// Reads from the end of `in` and leaves it anywhere: a reader of the events
// seeks back to where they start. Empty when the file ends in no whole,
// well-formed screen record, or the stream cannot go there.
std::optional<ScreenRecord> ReadClosingScreenRecord(InputStream& in);

}  // namespace dexlane
