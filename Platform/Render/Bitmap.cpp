/*
 * Holds pixels either in its own vector or in a mapped file; data() picks between them, so the
 * filters read both kinds alike. A copy has its own vector, which is why whitened can edit pixels_
 * directly, while a move hands over whichever storage there is. The filters return new bitmaps and
 * leave their source as it was. PNG files pass through SDL surfaces, converted on loading to the
 * ARGB layout that copyOf needs.
 */
#include "Platform/Render/Bitmap.hpp"

#include "Platform/Core/MappedFile.hpp"
#include "Platform/Render/PngCodec.hpp"
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace ui {

// The sides are declared before pixels_, so they are already clamped when the vector is sized; a
// negative side gives no pixels.
Bitmap::Bitmap(int width, int height, std::uint32_t fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

Bitmap::Bitmap(int width, int height, std::vector<std::uint32_t> pixels) {
    if (width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height) {
        width_ = width;
        height_ = height;
        pixels_ = std::move(pixels);
    }
}

Bitmap Bitmap::mapped(std::shared_ptr<platform::MappedFile> file, std::size_t offset, int width, int height) {
    Bitmap bitmap;
    // The offset is compared before it is subtracted, since the unsigned difference would wrap.
    // Dividing instead of multiplying the sides avoids overflow: with 100 bytes left and width 10,
    // 100 / 4 / 10 = 2 rows, so height 3 is refused.
    if (!file || width <= 0 || height <= 0 || offset % alignof(std::uint32_t) != 0 || offset > file->size() ||
        (file->size() - offset) / 4 / static_cast<std::size_t>(width) < static_cast<std::size_t>(height)) {
        return bitmap;
    }
    bitmap.width_ = width;
    bitmap.height_ = height;
    bitmap.mappedPixels_ = reinterpret_cast<std::uint32_t*>(file->writableData() + offset);
    // Sharing the file keeps mappedPixels_ valid as long as this bitmap holds it. The pointer is
    // taken first, because the move empties `file`.
    bitmap.mapping_ = std::move(file);
    return bitmap;
}

Bitmap::Bitmap(const Bitmap& other)
    : width_(other.width_), height_(other.height_), pixels_(other.data(), other.data() + other.pixelCount()) {
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    // The copy is built first and then moved in, so a failed allocation leaves the old pixels in
    // place.
    if (this != &other) {
        *this = Bitmap(other);
    }
    return *this;
}

// The source becomes an empty bitmap. Its mapped pointer is cleared too, or its data() would still
// hand out pixels it no longer keeps alive.
Bitmap::Bitmap(Bitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)), mapping_(std::move(other.mapping_)),
      mappedPixels_(std::exchange(other.mappedPixels_, nullptr)) {
    other.pixels_.clear();
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    if (this == &other) {
        return *this;
    }
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    other.pixels_.clear();
    mapping_ = std::move(other.mapping_);
    mappedPixels_ = std::exchange(other.mappedPixels_, nullptr);
    return *this;
}

Bitmap::~Bitmap() = default;

Color Bitmap::color(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::clear();
    }
    const std::uint32_t p = argb(x, y);
    return Color::rgb255(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                         static_cast<int>(p & 0xFF), ((p >> 24) & 0xFF) / 255.0);
}

Bitmap Bitmap::whitened() const {
    Bitmap result = *this;
    for (auto& p : result.pixels_) {
        p = (p & 0xFF000000u) | 0x00FFFFFFu;
    }
    return result;
}

namespace {

// One pass of a box blur over a line of alpha values, `stride` apart.
void boxBlur(const std::vector<float>& in, std::vector<float>& out, int count, int stride, int offset,
             int radius) {
    if (radius <= 0) {
        for (int i = 0; i < count; ++i) {
            out[offset + i * stride] = in[offset + i * stride];
        }
        return;
    }
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    float sum = 0;
    // Samples beyond either end of the line count as zero, so the blur fades out there.
    auto at = [&](int i) { return (i < 0 || i >= count) ? 0.0f : in[offset + i * stride]; };
    for (int i = -radius; i <= radius; ++i) {
        sum += at(i);
    }
    for (int i = 0; i < count; ++i) {
        out[offset + i * stride] = sum * scale;
        // Slides the window by one sample, so the cost per pixel does not grow with the radius.
        // With radius 1, going from i = 2 to 3 adds sample 4 and drops sample 1.
        sum += at(i + radius + 1) - at(i - radius);
    }
}

} // namespace

Bitmap Bitmap::blurredMask(double radius) const {
    // Three box passes approximate a Gaussian whose spread is about the radius, as shadows expect.
    const int pad = std::max(0, static_cast<int>(std::ceil(radius)));
    const int w = width_ + 2 * pad, h = height_ + 2 * pad;
    if (w <= 0 || h <= 0) {
        return {};
    }
    std::vector<float> a(static_cast<std::size_t>(w) * h, 0.0f), b(a.size(), 0.0f);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            a[static_cast<std::size_t>(y + pad) * w + x + pad] =
                static_cast<float>((argb(x, y) >> 24) & 0xFF);
        }
    }
    const double sigma = radius / 2.0;
    // The half-width of the box used in each pass. For radius 8, sigma is 4 and sqrt(65) / 2 - 0.5
    // is about 3.53, which rounds to 4: a window of 9 pixels.
    const int box =
        std::max(0, static_cast<int>(std::lround(std::sqrt(4.0 * sigma * sigma + 1.0) / 2.0 - 0.5)));
    // Each pass blurs rows from `a` into `b`, then columns from `b` back into `a`, so the result
    // ends in `a`.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            boxBlur(a, b, w, 1, y * w, box);
        }
        for (int x = 0; x < w; ++x) {
            boxBlur(b, a, h, w, x, box);
        }
    }
    Bitmap result(w, h);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto alpha = static_cast<std::uint32_t>(std::clamp(std::lround(a[i]), 0L, 255L));
        result.pixels_[i] = (alpha << 24) | 0x00FFFFFFu;
    }
    return result;
}

Bitmap Bitmap::resized(int width, int height) const {
    if (width == width_ && height == height_) {
        return *this;
    }
    Bitmap result(width, height);
    if (isEmpty() || result.isEmpty()) {
        return result;
    }
    // Work in premultiplied floats so transparent pixels do not darken the edges.
    const auto channel = [](std::uint32_t p, int shift) { return static_cast<double>((p >> shift) & 0xFF); };
    const double sx = static_cast<double>(width_) / width, sy = static_cast<double>(height_) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double a = 0, r = 0, g = 0, b = 0, weight = 0;
            // Shrinking along either axis averages whole source pixels. From 10 columns to 4, sx
            // is 2.5 and the outputs cover columns 0-1, 2-4, 5-6 and 7-9. The max keeps at least
            // one source pixel along an axis that grows.
            if (sx > 1 || sy > 1) {
                const int x0 = static_cast<int>(x * sx),
                          x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
                const int y0 = static_cast<int>(y * sy),
                          y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
                for (int yy = y0; yy < std::min(y1, height_); ++yy) {
                    for (int xx = x0; xx < std::min(x1, width_); ++xx) {
                        const std::uint32_t p = argb(xx, yy);
                        const double alpha = channel(p, 24);
                        a += alpha;
                        r += channel(p, 16) * alpha;
                        g += channel(p, 8) * alpha;
                        b += channel(p, 0) * alpha;
                        weight += 1;
                    }
                }
            } else {
                // Lines up pixel centres. From 2 columns to 4, x = 1 falls at 1.5 * 0.5 - 0.5 =
                // 0.25, so the left pixel weighs 3/4 and the right 1/4. Clamping repeats the
                // border pixels at the edges.
                const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, width_ - 1.0);
                const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, height_ - 1.0);
                const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                const int jx = std::min(ix + 1, width_ - 1), jy = std::min(iy + 1, height_ - 1);
                const double tx = fx - ix, ty = fy - iy;
                const std::pair<std::uint32_t, double> taps[4] = {{argb(ix, iy), (1 - tx) * (1 - ty)},
                                                                  {argb(jx, iy), tx * (1 - ty)},
                                                                  {argb(ix, jy), (1 - tx) * ty},
                                                                  {argb(jx, jy), tx * ty}};
                for (const auto& [p, w] : taps) {
                    const double alpha = channel(p, 24);
                    a += alpha * w;
                    r += channel(p, 16) * alpha * w;
                    g += channel(p, 8) * alpha * w;
                    b += channel(p, 0) * alpha * w;
                    weight += w;
                }
            }
            // With no alpha there is no colour to divide out, and the pixel stays at the
            // transparent 0 it was filled with.
            if (a <= 0 || weight <= 0) {
                continue;
            }
            const auto out = [](double v) {
                return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            // Alpha is averaged over the weight, colour over the summed alpha. An opaque red pixel
            // averaged with a clear one gives alpha 255 / 2, rounded to 128, and red 65025 / 255 =
            // 255, still full red.
            result.setArgb(x, y,
                           (out(a / weight) << 24) | (out(r / a) << 16) | (out(g / a) << 8) | out(b / a));
        }
    }
    return result;
}

bool Bitmap::savePng(const std::string& path) const {
    if (isEmpty()) {
        return false;
    }
    // The surface borrows these pixels without copying them, so freeing it leaves the bitmap's
    // memory alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(data()), width_,
                                                              height_, 32, pitch(), SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return false;
    }
    std::string error;
    const bool ok = png::save(surface, path, error);
    SDL_FreeSurface(surface);
    return ok;
}

std::optional<Bitmap> Bitmap::loadPng(const std::string& path, std::string& error) {
    SDL_Surface* loaded = png::load(path, error);
    if (!loaded) {
        return std::nullopt;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Bitmap bitmap = copyOf(*converted);
    SDL_FreeSurface(converted);
    return bitmap;
}

Bitmap Bitmap::copyOf(SDL_Surface& surface) {
    Bitmap bitmap(surface.w, surface.h);
    SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y) {
        // Goes row by row because the surface's pitch may be larger than the 4 bytes per pixel
        // that the bitmap packs.
        std::memcpy(bitmap.data() + static_cast<std::size_t>(y) * surface.w,
                    static_cast<const char*>(surface.pixels) + static_cast<std::size_t>(y) * surface.pitch,
                    static_cast<std::size_t>(surface.w) * 4);
    }
    SDL_UnlockSurface(&surface);
    return bitmap;
}

} // namespace ui
