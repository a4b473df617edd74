// Buffered binary streams over a Win32 file handle.
#pragma once

#include <windows.h>

#include <array>
#include <utility>
#include <vector>

#include "platform/filesystem.h"
#include "platform/win32/owned_handles.h"

namespace dexlane::win32 {

class Win32InputStream : public InputStream {
public:
    Win32InputStream(FileHandle file, std::uint64_t size) : file_(std::move(file)), size_(size) {}
    std::size_t Read(std::span<std::byte> buffer) override;
    bool Seek(std::uint64_t position) override;
    std::uint64_t Size() const override { return size_; }
    std::uint64_t Position() const override { return position_; }

private:
    bool Refill();

    FileHandle file_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;  // of the caller, not of the file
    // The reader takes a field at a time; read the file in large blocks.
    std::vector<std::byte> block_ = std::vector<std::byte>(64 * 1024);
    std::size_t blockUsed_ = 0;
    std::size_t blockFilled_ = 0;
};

class Win32OutputStream : public OutputStream {
public:
    explicit Win32OutputStream(FileHandle file) : file_(std::move(file)) {}
    ~Win32OutputStream() override { Close(); }
    bool Write(std::span<const std::byte> data) override;
    bool Close() override;
    bool Flush() override;

private:
    bool WritePending();  // into the system's cache

    FileHandle file_;
    std::vector<std::byte> pending_;
    bool failed_ = false;
    bool closed_ = false;
    bool unsynced_ = false;  // written into the system's cache since the last Flush
};

}  // namespace dexlane::win32
