// Reads the JSON form of a workspace file (document_json.h) as a stream: each
// element of "events" becomes its record as soon as the parser has read it
// and is not kept as JSON, so a document of a million events needs little
// more memory than the records themselves.
#pragma once

#include <stdexcept>

#include "platform/filesystem.h"
#include "workspace_document.h"

namespace dexlane::dxln {

// Text that is not JSON; the message says where.
class JsonSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The document read from in to its end. Throws JsonSyntaxError, or
// DocumentShapeError for JSON that describes no workspace file.
WorkspaceDocument ReadDocument(InputStream& in);

}  // namespace dexlane::dxln
