#include "workspace/closing_screen_record.h"

#include <algorithm>
#include <string>

#include "workspace/memory_streams.h"
#include "workspace/workspace_reader.h"

namespace dexlane {

namespace {

// Most screen records are much smaller: one read from the end finds them.
constexpr std::uint64_t kTailBytes = 64 * 1024;
// RecordKind, RecordSize, one monitor, the window count and the closing RecordSize.
constexpr std::uint64_t kSmallestRecord = 4 + 4 + 4 + 40 + 4 + 4;

std::optional<std::string> ReadLast(InputStream& in, std::uint64_t count) {
    if (!in.Seek(in.Size() - count)) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(count), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const std::size_t got =
            in.Read(std::as_writable_bytes(std::span(bytes.data() + filled, bytes.size() - filled)));
        if (got == 0) return std::nullopt;
        filled += got;
    }
    return bytes;
}

std::optional<ScreenRecord> ParseWholeRecord(InputStream& in) {
    WorkspaceReader reader(in);
    if (reader.ReadRecordKind() != kScreenRecordKind) return std::nullopt;
    std::optional<ScreenRecord> record = reader.ReadScreenRecordBody();
    if (!record || reader.ReadRecordKind() || reader.State() != ReaderState::End) return std::nullopt;
    return record;
}

}  // namespace

std::optional<ScreenRecord> ReadClosingScreenRecord(InputStream& in) {
    const std::uint64_t size = in.Size();
    if (size < kSmallestRecord) return std::nullopt;
    const std::optional<std::string> tail = ReadLast(in, std::min(size, kTailBytes));
    if (!tail) return std::nullopt;
    std::uint32_t recordSize = 0;
    for (std::size_t i = 0; i < 4; ++i)
        recordSize |= static_cast<std::uint32_t>(static_cast<unsigned char>((*tail)[tail->size() - 4 + i])) << (8 * i);
    if (recordSize < kSmallestRecord || recordSize > size) return std::nullopt;
    if (recordSize <= tail->size()) {
        MemoryInputStream record(std::string_view(*tail).substr(tail->size() - recordSize));
        return ParseWholeRecord(record);
    }
    if (!in.Seek(size - recordSize)) return std::nullopt;
    return ParseWholeRecord(in);
}

}  // namespace dexlane
