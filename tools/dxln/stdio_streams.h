// Workspace streams over C stdio files, for the dxln tool on any host.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/filesystem.h"

namespace dexlane::dxln {

class StdioInputStream : public InputStream {
public:
    // Opens a regular file for reading; nullptr with *error set otherwise.
    static std::unique_ptr<StdioInputStream> Open(const std::string& path, std::string* error);
    ~StdioInputStream() override;

    std::size_t Read(std::span<std::byte> buffer) override;
    bool Seek(std::uint64_t position) override;
    std::uint64_t Size() const override { return size_; }
    std::uint64_t Position() const override { return position_; }
    // True when a read failed for another reason than the end of the file.
    bool Failed() const { return failed_; }

private:
    StdioInputStream(std::FILE* file, std::uint64_t size) : file_(file), size_(size) {}
    std::FILE* file_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
    bool failed_ = false;
};

class StdioOutputStream : public OutputStream {
public:
    // Creates or truncates the file; nullptr with *error set when it cannot.
    static std::unique_ptr<StdioOutputStream> Create(const std::string& path, std::string* error);
    ~StdioOutputStream() override;

    bool Write(std::span<const std::byte> data) override;
    bool Close() override;

private:
    explicit StdioOutputStream(std::FILE* file) : file_(file) {}
    std::FILE* file_;
    bool ok_ = true;
};

}  // namespace dexlane::dxln
