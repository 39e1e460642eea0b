// A CPU image of 32-bit ARGB pixels (straight alpha): rasterised images, text and read-back renders.
#pragma once

#include "Platform/Geometry/Color.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace platform {
class MappedFile;
}

namespace ui {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, std::uint32_t fill = 0);
    // These pixels, row by row; empty when there are not `width` × `height` of them.
    Bitmap(int width, int height, std::vector<std::uint32_t> pixels);
    // The pixels lie in the file at `offset` (4-byte aligned), `width` × `height` of them: read from the page
    // cache as they are drawn instead of copied into fresh memory. Empty when the file is too short.
    static Bitmap mapped(std::shared_ptr<platform::MappedFile> file, std::size_t offset, int width,
                         int height);
    // A copy owns its pixels.
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    ~Bitmap();

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }

    // 0xAARRGGBB.
    std::uint32_t argb(int x, int y) const { return data()[static_cast<std::size_t>(y) * width_ + x]; }
    void setArgb(int x, int y, std::uint32_t value) {
        data()[static_cast<std::size_t>(y) * width_ + x] = value;
    }
    // Transparent outside the bitmap.
    Color color(int x, int y) const;

    std::uint32_t* data() { return mappedPixels_ ? mappedPixels_ : pixels_.data(); }
    const std::uint32_t* data() const { return mappedPixels_ ? mappedPixels_ : pixels_.data(); }
    int pitch() const { return width_ * 4; }
    std::size_t pixelCount() const { return static_cast<std::size_t>(width_) * height_; }
    std::size_t byteSize() const { return pixelCount() * 4; }

    // Keeps the alpha and makes every pixel white: the mask that a tint colour multiplies.
    Bitmap whitened() const;
    // A soft copy of the alpha channel, white, grown by `radius` pixels on every side (shadows).
    Bitmap blurredMask(double radius) const;

    // The same picture at another size (area-averaged when shrinking, bilinear when growing).
    Bitmap resized(int width, int height) const;

    bool savePng(const std::string& path) const;
    // The picture in a PNG file; nothing, with the reason in `error`, when it cannot be read.
    static std::optional<Bitmap> loadPng(const std::string& path, std::string& error);
    // A copy of a surface of 32-bit ARGB pixels.
    static Bitmap copyOf(SDL_Surface& surface);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    // Pixels in a mapped file instead of `pixels_`; the mapping is private, so writes stay in this bitmap.
    std::shared_ptr<platform::MappedFile> mapping_;
    std::uint32_t* mappedPixels_ = nullptr;
};

} // namespace ui
