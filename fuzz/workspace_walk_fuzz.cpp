// libFuzzer target: any bytes through the walk and the dxln document round trip.
// Whatever the input, the walk must stop with a clear result, a file that reads
// completely must be written back byte for byte, and check must find a problem
// in every file that does not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "workspace/memory_streams.h"
#include "workspace_check.h"
#include "workspace_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dexlane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    MemoryInputStream in(bytes);
    WalkResult result;
    const dxln::WorkspaceDocument document = dxln::ReadDocument(in, &result);
    if (result.offset > size) std::abort();
    if (result.end == WalkEnd::Complete) {
        if (result.offset != size) std::abort();
        // Booleans other than 0 and 1 are the one thing that is written back changed.
        MemoryOutputStream out;
        if (!dxln::WriteDocument(out, document)) std::abort();
        if (!result.oddBooleanOffset && out.Bytes() != bytes) std::abort();
    } else if (result.problem.empty()) {
        std::abort();
    }

    MemoryInputStream again(bytes);
    const auto problem = dxln::CheckWorkspace(again);
    if (result.end != WalkEnd::Complete && !problem) std::abort();
    return 0;
}
