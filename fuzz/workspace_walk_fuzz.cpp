// libFuzzer target: any bytes as a workspace file, through the walk of the
// workspace reader and dxln's dump, build and check. Whatever the input, the
// dump must be valid JSON with a clear end; a file that reads completely must
// be built back byte for byte from its dump; and check must find a problem in
// every file that does not read completely.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "document_json.h"
#include "json_dump.h"
#include "workspace/memory_streams.h"
#include "workspace_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dexlane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    MemoryInputStream in(bytes);
    std::ostringstream dump;
    const WalkResult result = dxln::DumpWorkspaceJson(in, dump);
    const auto json = nlohmann::json::parse(dump.str());  // throws (and so fails) on a broken dump
    if (result.offset > size || json["end"] != WalkEndName(result.end)) std::abort();
    if (result.end == WalkEnd::Complete) {
        if (result.offset != size || !result.problem.empty()) std::abort();
        MemoryOutputStream out;
        if (!dxln::WriteDocument(out, dxln::DocumentFromJson(json))) std::abort();
        // Booleans other than 0 and 1 are the one thing that is written back changed.
        if (!result.oddBooleanOffset && out.Bytes() != bytes) std::abort();
    } else if (result.problem.empty()) {
        std::abort();
    }

    MemoryInputStream again(bytes);
    if (result.end != WalkEnd::Complete && !dxln::CheckWorkspace(again)) std::abort();
    return 0;
}
