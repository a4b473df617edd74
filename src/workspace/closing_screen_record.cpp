#include "workspace/closing_screen_record.h"

#include <algorithm>
#include <array>
#include <string>

#include "workspace/memory_streams.h"
#include "workspace/workspace_reader.h"

namespace dexlane {

namespace {

// Most screen records are much smaller: one read from the end finds them.
constexpr std::uint64_t kTailBytes = 64 * 1024;
// RecordKind, RecordSize, one monitor, the window count and the closing RecordSize.
constexpr std::uint64_t kSmallestRecord = 4 + 4 + 4 + 40 + 4 + 4;

bool Skip(InputStream& in, std::uint64_t count) {
    std::array<std::byte, 64 * 1024> chunk{};
    while (count > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(count, chunk.size()));
        const std::size_t got = in.Read(std::span(chunk.data(), want));
        if (got == 0) return false;
        count -= got;
    }
    return true;
}

std::optional<std::string> ReadLast(InputStream& in, std::uint64_t count) {
    if (!Skip(in, in.Size() - count)) return std::nullopt;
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

std::optional<ScreenRecord> ReadClosingScreenRecord(const std::function<std::unique_ptr<InputStream>()>& open) {
    const std::unique_ptr<InputStream> in = open();
    if (in == nullptr || in->Size() < kSmallestRecord) return std::nullopt;
    const std::uint64_t size = in->Size();
    const std::optional<std::string> tail = ReadLast(*in, std::min(size, kTailBytes));
    if (!tail) return std::nullopt;
    std::uint32_t recordSize = 0;
    for (std::size_t i = 0; i < 4; ++i)
        recordSize |= static_cast<std::uint32_t>(static_cast<unsigned char>((*tail)[tail->size() - 4 + i])) << (8 * i);
    if (recordSize < kSmallestRecord || recordSize > size) return std::nullopt;
    if (recordSize <= tail->size()) {
        MemoryInputStream record(std::string_view(*tail).substr(tail->size() - recordSize));
        return ParseWholeRecord(record);
    }
    const std::unique_ptr<InputStream> again = open();
    if (again == nullptr || again->Size() != size || !Skip(*again, size - recordSize)) return std::nullopt;
    return ParseWholeRecord(*again);
}

}  // namespace dexlane
