#include "workspace/memory_streams.h"

#include <algorithm>
#include <cstring>

namespace dexlane {

std::size_t MemoryInputStream::Read(std::span<std::byte> buffer) {
    const std::size_t n = std::min(buffer.size(), bytes_.size() - position_);
    if (n > 0) std::memcpy(buffer.data(), bytes_.data() + position_, n);
    position_ += n;
    return n;
}

bool MemoryInputStream::Seek(std::uint64_t position) {
    if (position > bytes_.size()) return false;
    position_ = static_cast<std::size_t>(position);
    return true;
}

bool MemoryOutputStream::Write(std::span<const std::byte> data) {
    if (closed_) return false;
    if (capacity_ && data.size() > *capacity_ - bytes_.size()) return false;
    bytes_.append(reinterpret_cast<const char*>(data.data()), data.size());
    return true;
}

}  // namespace dexlane
