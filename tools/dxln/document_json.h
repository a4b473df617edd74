// The JSON form of a workspace file, as `dxln dump` prints it (json_dump.h) and
// `dxln build` reads it:
//   {"version", "password": {"length", "scrambled": [bytes]} | null,
//    "windows": [{"counter", "caption", "class", "left", "top", "height", "width",
//                 "created", "captionAdded"}],
//    "lockKeys": {"capsLock", "numLock"} | null,
//    "events": [{"kind": "mouse", "window", "x", "y", "left", "middle", "right", "delta"} |
//               {"kind": "key", "window", "keyCode", "keyUp", "extra", "delta"} |
//               {"kind": "wheel" | "horizontalWheel", "window", "x", "y", "amount", "delta"} |
//               {"kind": "xButtonDown" | "xButtonUp", "window", "x", "y", "button", "delta"} |
//               {"kind": "unknown", "eventType"}],
//    "end": "complete" | "unexpected-record" | "truncated"}
// Texts are UTF-8 in JSON and Windows-1252 in the file. An "unknown" event is an
// EventType other than 1 or 2, which the playback skips (six bytes, no body).
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "workspace_document.h"

namespace dexlane::dxln {

// A JSON document that does not describe a workspace file; the message names
// the place ("windows[2].caption: ...").
class DocumentShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "end" is ignored; "password" and "lockKeys" may be left out (no record).
// With eventsReadAlready (taken over), those come first, before the elements
// of "events" in json. Throws DocumentShapeError.
WorkspaceDocument DocumentFromJson(const nlohmann::json& json,
                                   std::vector<InputEvent>* eventsReadAlready = nullptr);

// One element of "events"; path names it in messages ("events[3]").
InputEvent EventFromJson(const nlohmann::json& json, const std::string& path);
std::string EventPath(std::size_t index);

}  // namespace dexlane::dxln
