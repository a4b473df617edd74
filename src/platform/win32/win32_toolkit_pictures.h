// The named pictures of the form toolkit: bitmap resources of the program,
// each read once into a 32-bit bitmap with premultiplied alpha, so that a
// face drawn on any back colour keeps its soft edges.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "platform/win32/gdi_objects.h"

namespace dexlane::win32 {

class Picture {
public:
    // The bitmap resource of that name in instance; Loaded() false when there is none.
    Picture(HINSTANCE instance, const std::string& name);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return bitmap_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Blends the picture into target (stretched to it), at opacity 0-255.
    void Draw(HDC dc, const RECT& target, BYTE opacity = 255) const;
    // Blends it centred in area, at its own size at 96 dots per inch and
    // scaled for dpi, so that a face keeps its place on its button.
    void DrawCentred(HDC dc, const RECT& area, int dpi, BYTE opacity = 255) const;

private:
    UniqueBitmap bitmap_;
    int width_ = 0;
    int height_ = 0;
};

class Pictures {
public:
    explicit Pictures(HINSTANCE instance) : instance_(instance) {}
    // The picture of that name; nullptr for "" and for a name with no resource.
    const Picture* Find(const std::string& name);

private:
    HINSTANCE instance_;
    std::map<std::string, std::unique_ptr<Picture>> loaded_;
};

}  // namespace dexlane::win32
