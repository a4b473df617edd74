#include "platform/win32/win32_toolkit_pictures.h"

#include <cstdint>
#include <cstring>

namespace dexlane::win32 {
namespace {

// The pixels of a bitmap resource (a DIB without its file header) as 32-bit
// top-down BGRA with the alpha premultiplied; 24-bit resources are opaque.
// False for a format it does not read or when size bytes do not hold them.
bool ReadPixels(const BITMAPINFOHEADER& header, const std::uint8_t* bits, std::size_t size, std::uint32_t* out) {
    const int bitCount = header.biBitCount;
    if (header.biCompression != BI_RGB || (bitCount != 24 && bitCount != 32)) return false;
    const int width = header.biWidth;
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    const std::size_t stride = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
    if (stride * static_cast<std::size_t>(height) > size) return false;
    for (int y = 0; y < height; ++y) {
        const int sourceRow = header.biHeight < 0 ? y : height - 1 - y;
        const std::uint8_t* row = bits + stride * static_cast<std::size_t>(sourceRow);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * (bitCount / 8);
            const std::uint32_t alpha = bitCount == 32 ? p[3] : 255;
            const auto premultiply = [alpha](std::uint8_t c) { return (c * alpha + 127) / 255; };
            out[static_cast<std::size_t>(y) * width + x] =
                (alpha << 24) | (premultiply(p[2]) << 16) | (premultiply(p[1]) << 8) | premultiply(p[0]);
        }
    }
    return true;
}

}  // namespace

Picture::Picture(HINSTANCE instance, const std::string& name) {
    HRSRC resource = FindResourceA(instance, name.c_str(), MAKEINTRESOURCEA(2));  // RT_BITMAP
    HGLOBAL data = resource != nullptr ? LoadResource(instance, resource) : nullptr;
    const auto* bytes = data != nullptr ? static_cast<const std::uint8_t*>(LockResource(data)) : nullptr;
    if (bytes == nullptr || SizeofResource(instance, resource) < sizeof(BITMAPINFOHEADER)) return;
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes, sizeof header);
    const int width = header.biWidth;
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    if (width <= 0 || height <= 0) return;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (bitmap == nullptr) return;
    const std::size_t offset = header.biSize + header.biClrUsed * sizeof(RGBQUAD);
    const std::size_t size = SizeofResource(instance, resource);
    if (offset > size ||
        !ReadPixels(header, bytes + offset, size - offset, static_cast<std::uint32_t*>(pixels)))
        return;
    bitmap_ = std::move(bitmap);
    width_ = width;
    height_ = height;
}

void Picture::Draw(HDC dc, const RECT& target, BYTE opacity) const {
    if (bitmap_ == nullptr) return;
    const UniqueMemoryDc source(CreateCompatibleDC(dc));
    const SelectedObject bitmapInDc(source.get(), bitmap_.get());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
    AlphaBlend(dc, target.left, target.top, target.right - target.left, target.bottom - target.top,
               source.get(), 0, 0, width_, height_, blend);
}

void Picture::DrawCentred(HDC dc, const RECT& area, int dpi, BYTE opacity) const {
    const int width = MulDiv(width_, dpi, USER_DEFAULT_SCREEN_DPI);
    const int height = MulDiv(height_, dpi, USER_DEFAULT_SCREEN_DPI);
    const int left = area.left + (area.right - area.left - width) / 2;
    const int top = area.top + (area.bottom - area.top - height) / 2;
    Draw(dc, {left, top, left + width, top + height}, opacity);
}

const Picture* Pictures::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = loaded_.find(name);
    if (it == loaded_.end()) it = loaded_.emplace(name, std::make_unique<Picture>(instance_, name)).first;
    return it->second->Loaded() ? it->second.get() : nullptr;
}

}  // namespace dexlane::win32
