// libFuzzer target: any text as the JSON of `dxln build`. The text is either
// refused with a JSON or shape error, or becomes a workspace file that reads
// completely and whose dump builds the very same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "document_json.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    dxln::WorkspaceDocument document;
    try {
        document = dxln::DocumentFromJson(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception&) {
        return 0;
    } catch (const dxln::DocumentShapeError&) {
        return 0;
    }
    const std::string file = Build(document);

    MemoryInputStream in(file);
    std::ostringstream dump;
    const WalkResult result = dxln::DumpWorkspaceJson(in, dump);
    if (result.end != WalkEnd::Complete || result.offset != file.size()) std::abort();
    // The dump is the program's own output: it must build without an exception.
    if (Build(dxln::DocumentFromJson(nlohmann::json::parse(dump.str()))) != file) std::abort();
    return 0;
}
