// A saved workspace file as a reader that ends the events at the first record
// that is no input event reads it: without the screen record that closes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "workspace/closing_screen_record.h"
#include "workspace/memory_streams.h"

namespace dexlane::testbytes {

inline std::optional<std::string> WithoutClosingScreenRecord(const std::optional<std::string>& bytes) {
    if (!bytes || bytes->size() < 4) return bytes;
    const std::string whole = *bytes;
    MemoryInputStream in(whole);
    if (!ReadClosingScreenRecord(in)) return bytes;
    std::uint32_t size = 0;
    for (std::size_t i = 0; i < 4; ++i)
        size |= static_cast<std::uint32_t>(static_cast<unsigned char>(whole[whole.size() - 4 + i])) << (8 * i);
    return whole.substr(0, whole.size() - size);
}

}  // namespace dexlane::testbytes
