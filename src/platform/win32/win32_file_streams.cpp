#include "platform/win32/win32_file_streams.h"

#include <algorithm>
#include <cstring>

namespace dexlane::win32 {
namespace {

constexpr std::size_t kWriteBlock = 64 * 1024;

}  // namespace

bool Win32InputStream::Refill() {
    DWORD got = 0;
    if (!ReadFile(file_.Get(), block_.data(), static_cast<DWORD>(block_.size()), &got, nullptr)) got = 0;
    blockUsed_ = 0;
    blockFilled_ = got;
    return got > 0;
}

std::size_t Win32InputStream::Read(std::span<std::byte> buffer) {
    std::size_t copied = 0;
    while (copied < buffer.size()) {
        if (blockUsed_ == blockFilled_ && !Refill()) break;
        const std::size_t take = std::min(buffer.size() - copied, blockFilled_ - blockUsed_);
        std::memcpy(buffer.data() + copied, block_.data() + blockUsed_, take);
        blockUsed_ += take;
        copied += take;
    }
    position_ += copied;
    return copied;
}

bool Win32InputStream::Seek(std::uint64_t position) {
    if (position > size_) return false;
    // Within the block read last, only the place in it moves.
    const std::uint64_t blockStart = position_ - blockUsed_;
    if (position >= blockStart && position <= blockStart + blockFilled_) {
        blockUsed_ = static_cast<std::size_t>(position - blockStart);
        position_ = position;
        return true;
    }
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(position);
    if (!SetFilePointerEx(file_.Get(), to, nullptr, FILE_BEGIN)) return false;
    blockUsed_ = 0;
    blockFilled_ = 0;
    position_ = position;
    return true;
}

bool Win32OutputStream::Flush() {
    if (closed_) return !failed_;
    // Through the system's cache too: a power cut then loses nothing written.
    if (!WritePending() || !unsynced_) return !failed_;
    unsynced_ = false;
    if (!FlushFileBuffers(file_.Get())) failed_ = true;
    return !failed_;
}

bool Win32OutputStream::WritePending() {
    std::size_t written = 0;
    while (!failed_ && written < pending_.size()) {
        DWORD put = 0;
        const auto chunk = static_cast<DWORD>(pending_.size() - written);
        if (!WriteFile(file_.Get(), pending_.data() + written, chunk, &put, nullptr) || put == 0)
            failed_ = true;
        written += put;
    }
    unsynced_ = unsynced_ || written > 0;
    pending_.clear();
    return !failed_;
}

bool Win32OutputStream::Write(std::span<const std::byte> data) {
    if (closed_ || failed_) return false;
    pending_.insert(pending_.end(), data.begin(), data.end());
    return pending_.size() < kWriteBlock || WritePending();
}

bool Win32OutputStream::Close() {
    if (closed_) return !failed_;
    closed_ = true;
    WritePending();
    if (!file_.Close()) failed_ = true;
    return !failed_;
}

}  // namespace dexlane::win32
