// Throughput of the workspace record writers and of the streaming walk, on a
// recording of many mouse moves and keys held in memory.
#include <benchmark/benchmark.h>

#include "workspace/memory_streams.h"
#include "workspace/workspace_reader.h"
#include "workspace/workspace_walk.h"
#include "workspace/workspace_writer.h"
#include "written.h"

namespace dexlane::bench {
namespace {

std::string Recording(std::int64_t events) {
    MemoryOutputStream out;
    MustWrite(WriteVersionHeader(out));
    for (std::int32_t i = 1; i <= kMaxWindowRecords; ++i) {
        MustWrite(WriteWindowRecord(
            out, WindowRecord{i, "Untitled - Notepad", "Notepad", 10, 20, 300, 400, false, true}));
    }
    MustWrite(WriteLockKeyRecord(out, false, true));
    for (std::int64_t i = 0; i < events; ++i) {
        const auto n = static_cast<std::int32_t>(i);
        if (i % 4 == 0) {
            MustWrite(
                WriteEvent(out, KeyboardEventRecord{1 + n % kMaxWindowRecords, 65 + n % 26, n % 2, 0, 8}));
        } else {
            MustWrite(WriteEvent(out, MouseEventRecord{kWindowIdMouseMove, n % 1024, n % 768, 0, 0, 0, 16}));
        }
    }
    return out.Bytes();
}

void BM_WriteEvents(benchmark::State& state) {
    for (auto _ : state) {
        MemoryOutputStream out;
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            MustWrite(WriteEvent(
                out, MouseEventRecord{kWindowIdMouseMove, static_cast<std::int32_t>(i), 5, 0, 0, 0, 16}));
        }
        benchmark::DoNotOptimize(out.Bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<std::int64_t>(kMouseEventSize));
}
BENCHMARK(BM_WriteEvents)->Arg(1 << 16);

std::int64_t SumOf(const InputEvent& event) {
    return std::visit(Overload{[](const MouseEventRecord& e) { return e.X; },
                               [](const KeyboardEventRecord& e) { return e.KeyCode; },
                               [](const PointerEventRecord& e) { return e.Amount; },
                               [](const UnknownEventRecord&) { return 0; }},
                      event);
}

class CountingVisitor : public WorkspaceVisitor {
public:
    void OnEvent(const InputEvent& event, std::uint64_t) override { sum += SumOf(event); }
    std::int64_t sum = 0;
};

void BM_WalkRecording(benchmark::State& state) {
    const std::string bytes = Recording(state.range(0));
    for (auto _ : state) {
        MemoryInputStream in(bytes);
        CountingVisitor visitor;
        benchmark::DoNotOptimize(WalkWorkspace(in, visitor));
        benchmark::DoNotOptimize(visitor.sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_WalkRecording)->Arg(1 << 16);

// The interpreters' way: field by field after each kind.
void BM_ReadEventsFieldByField(benchmark::State& state) {
    const std::string bytes = Recording(state.range(0));
    for (auto _ : state) {
        MemoryInputStream in(bytes);
        WorkspaceReader reader(in);
        reader.ReadRecordKind();
        reader.ReadLong();
        std::int64_t sum = 0;
        for (auto kind = reader.ReadRecordKind(); kind; kind = reader.ReadRecordKind()) {
            if (*kind == kWindowRecordKind) {
                sum += reader.ReadWindowRecordBody()->Width;
            } else if (*kind == kLockKeyRecordKind) {
                reader.ReadLockKeyBody();
            } else {
                sum += SumOf(*reader.ReadEvent());
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadEventsFieldByField)->Arg(1 << 16);

}  // namespace
}  // namespace dexlane::bench
