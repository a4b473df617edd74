// Streams over bytes in memory: for building and inspecting workspace records
// without a file (tests, tools), and for reading a record held in a buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/filesystem.h"

namespace dexlane {

// Reads from bytes that outlive the stream.
class MemoryInputStream : public InputStream {
public:
    explicit MemoryInputStream(std::string_view bytes) : bytes_(bytes) {}
    std::size_t Read(std::span<std::byte> buffer) override;
    bool Seek(std::uint64_t position) override;
    std::uint64_t Size() const override { return bytes_.size(); }
    std::uint64_t Position() const override { return position_; }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

// Collects what is written. With a capacity, a write that does not fit is
// refused whole, as by a full disk.
class MemoryOutputStream : public OutputStream {
public:
    MemoryOutputStream() = default;
    explicit MemoryOutputStream(std::size_t capacity) : capacity_(capacity) {}
    bool Write(std::span<const std::byte> data) override;
    bool Close() override {
        closed_ = true;
        return true;
    }
    const std::string& Bytes() const { return bytes_; }
    bool Closed() const { return closed_; }

private:
    std::string bytes_;
    std::optional<std::size_t> capacity_;
    bool closed_ = false;
};

}  // namespace dexlane
