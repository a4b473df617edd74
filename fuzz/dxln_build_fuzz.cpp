// libFuzzer target: any text as the JSON of `dxln build`. The text is either
// refused with a JSON or shape error, or becomes a workspace file that reads
// completely and whose dump builds the very same bytes again. The streamed
// reader that `dxln build` uses and the reader of a whole parsed document
// refuse the same texts and build the same files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string_view>

#include "document_json.h"
#include "document_stream.h"
#include "json_dump.h"
#include "workspace/memory_streams.h"
#include "workspace_document.h"

namespace {

using namespace dexlane;

std::string Build(const dxln::WorkspaceDocument& document) {
    MemoryOutputStream out;
    if (!dxln::WriteDocument(out, document)) std::abort();
    return out.Bytes();
}

std::optional<dxln::WorkspaceDocument> Streamed(std::string_view text) {
    MemoryInputStream in(text);
    try {
        return dxln::ReadDocument(in);
    } catch (const dxln::JsonSyntaxError&) {
    } catch (const dxln::DocumentShapeError&) {
    }
    return std::nullopt;
}

std::optional<dxln::WorkspaceDocument> Parsed(std::string_view text) {
    try {
        return dxln::DocumentFromJson(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception&) {
    } catch (const dxln::DocumentShapeError&) {
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<dxln::WorkspaceDocument> document = Streamed(text);
    const std::optional<dxln::WorkspaceDocument> parsed = Parsed(text);
    if (document.has_value() != parsed.has_value()) std::abort();
    if (!document) return 0;
    const std::string file = Build(*document);
    if (Build(*parsed) != file) std::abort();

    MemoryInputStream in(file);
    std::ostringstream dump;
    const WalkResult result = dxln::DumpWorkspaceJson(in, dump);
    if (result.end != WalkEnd::Complete || result.offset != file.size()) std::abort();
    // The dump is the program's own output: it must build without an exception.
    const std::optional<dxln::WorkspaceDocument> again = Streamed(dump.str());
    if (!again || Build(*again) != file) std::abort();
    return 0;
}
