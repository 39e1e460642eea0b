#include "Platform/UI/Image.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Render/PngCodec.hpp"

#include <SDL.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <list>
#include <map>
#include <mutex>

namespace ui {

namespace {

std::uint64_t nextKey() {
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

std::uint64_t hashValues(std::initializer_list<double> values) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (double v : values) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 0x100000001b3ull;
    }
    // The high bit keeps code-made keys apart from counted ones.
    return h | (1ull << 63);
}

// Cairo's premultiplied native ARGB into straight-alpha pixels.
Bitmap fromCairo(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            if (a == 0) {
                continue;
            }
            const auto un = [a](std::uint32_t c) {
                return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
            };
            bitmap.setArgb(
                x, y, (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF));
        }
    }
    return bitmap;
}

} // namespace

// Rasterisations are kept for the last few sizes asked for.
class Image::Source : public RasterSource {
public:
    explicit Source(std::uint64_t key) : key_(key) {}
    std::uint64_t rasterKey() const override { return key_; }
    std::shared_ptr<const Bitmap> rasterize(int width, int height) const override {
        if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
            return nullptr;
        }
        for (auto it = cache_.begin(); it != cache_.end(); ++it) {
            if (it->first == std::pair{width, height}) {
                cache_.splice(cache_.begin(), cache_, it);
                return cache_.front().second;
            }
        }
        auto made = make(width, height);
        if (!made) {
            return nullptr;
        }
        cache_.emplace_front(std::pair{width, height}, made);
        constexpr std::size_t kept = 3;
        while (cache_.size() > kept) {
            cache_.pop_back();
        }
        return made;
    }

protected:
    virtual std::shared_ptr<const Bitmap> make(int width, int height) const = 0;

private:
    std::uint64_t key_;
    mutable std::list<std::pair<std::pair<int, int>, std::shared_ptr<const Bitmap>>> cache_;
};

namespace {

class SvgSource final : public Image::Source {
public:
    SvgSource(RsvgHandle* handle, Size size) : Source(nextKey()), handle_(handle), size_(size) {}
    ~SvgSource() override { g_object_unref(handle_); }
    SvgSource(const SvgSource&) = delete;
    SvgSource& operator=(const SvgSource&) = delete;

    static std::shared_ptr<const Image> load(RsvgHandle* handle, const std::string& what) {
        if (!handle) {
            return nullptr;
        }
        double width = 0, height = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width <= 0 || height <= 0) {
            gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
            RsvgLength w{}, h{};
            RsvgRectangle viewBox{};
            rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox,
                                                 &viewBox);
            if (hasViewBox) {
                width = viewBox.width;
                height = viewBox.height;
            }
        }
        if (width <= 0 || height <= 0) {
            platform::Diagnostics::report("image has no size", what);
            g_object_unref(handle);
            return nullptr;
        }
        const Size size{width, height};
        return std::make_shared<Image>(std::make_shared<SvgSource>(handle, size), size);
    }

protected:
    std::shared_ptr<const Bitmap> make(int width, int height) const override {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return nullptr;
        }
        cairo_t* cr = cairo_create(surface);
        // Stretch to the box: the caller already chose the aspect.
        cairo_scale(cr, width / size_.width, height / size_.height);
        const RsvgRectangle viewport{0, 0, size_.width, size_.height};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(handle_, cr, &viewport, &error)) {
            platform::Diagnostics::report("cannot draw image", error ? error->message : "");
            if (error) {
                g_error_free(error);
            }
        }
        cairo_destroy(cr);
        auto bitmap = std::make_shared<const Bitmap>(fromCairo(surface));
        cairo_surface_destroy(surface);
        return bitmap;
    }

private:
    RsvgHandle* handle_;
    Size size_;
};

class BitmapSource final : public Image::Source {
public:
    explicit BitmapSource(Bitmap bitmap) : Source(nextKey()), bitmap_(std::move(bitmap)) {}

protected:
    std::shared_ptr<const Bitmap> make(int width, int height) const override {
        return std::make_shared<const Bitmap>(bitmap_.resized(width, height));
    }

private:
    Bitmap bitmap_;
};

class RoundedSource final : public Image::Source {
public:
    RoundedSource(Color color, Size size, Size radii, unsigned corners)
        : Source(hashValues({color.red, color.green, color.blue, color.alpha, size.width, size.height,
                             radii.width, radii.height, static_cast<double>(corners)})),
          color_(color), size_(size), radii_(radii), corners_(corners) {}

protected:
    std::shared_ptr<const Bitmap> make(int width, int height) const override {
        auto bitmap = std::make_shared<Bitmap>(width, height);
        const double sx = width / size_.width, sy = height / size_.height;
        const double rx = std::clamp(radii_.width * sx, 0.0, width / 2.0);
        const double ry = std::clamp(radii_.height * sy, 0.0, height / 2.0);
        const auto byte = [](double v) {
            return static_cast<std::uint32_t>(std::clamp(std::lround(v * 255), 0L, 255L));
        };
        const std::uint32_t rgb = (byte(color_.red) << 16) | (byte(color_.green) << 8) | byte(color_.blue);
        const auto inside = [&](double x, double y) {
            const bool left = x<rx, right = x> width - rx, top = y<ry, bottom = y> height - ry;
            unsigned corner = 0;
            double cx = 0, cy = 0;
            if (top && left) {
                corner = topLeftCorner, cx = rx, cy = ry;
            } else if (top && right) {
                corner = topRightCorner, cx = width - rx, cy = ry;
            } else if (bottom && left) {
                corner = bottomLeftCorner, cx = rx, cy = height - ry;
            } else if (bottom && right) {
                corner = bottomRightCorner, cx = width - rx, cy = height - ry;
            }
            if (!(corners_ & corner) || rx <= 0 || ry <= 0) {
                return true;
            }
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1;
        };
        constexpr int samples = 4;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int covered = 0;
                for (int j = 0; j < samples; ++j) {
                    for (int i = 0; i < samples; ++i) {
                        covered += inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples) ? 1 : 0;
                    }
                }
                const double alpha = color_.alpha * covered / (samples * samples);
                if (alpha > 0) {
                    bitmap->setArgb(x, y, (byte(alpha) << 24) | rgb);
                }
            }
        }
        return bitmap;
    }

private:
    Color color_;
    Size size_;
    Size radii_;
    unsigned corners_;
};

class EmptySource final : public Image::Source {
public:
    EmptySource() : Source(nextKey()) {}

protected:
    std::shared_ptr<const Bitmap> make(int /*width*/, int /*height*/) const override { return nullptr; }
};

std::shared_ptr<const Image> loadPng(const std::filesystem::path& path) {
    std::string error;
    SDL_Surface* loaded = png::load(path.string(), error);
    if (!loaded) {
        platform::Diagnostics::report("cannot read image", path.string() + ": " + error);
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        return nullptr;
    }
    Bitmap bitmap(converted->w, converted->h);
    SDL_LockSurface(converted);
    for (int y = 0; y < converted->h; ++y) {
        std::memcpy(bitmap.data() + static_cast<std::size_t>(y) * converted->w,
                    static_cast<const char*>(converted->pixels) +
                        static_cast<std::size_t>(y) * converted->pitch,
                    static_cast<std::size_t>(converted->w) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    // "name@2x.png" holds two pixels per point.
    double scale = 1;
    const std::string stem = path.stem().string();
    if (const auto at = stem.rfind('@'); at != std::string::npos && stem.size() == at + 3 &&
                                         stem.back() == 'x' && stem[at + 1] >= '1' && stem[at + 1] <= '9') {
        scale = stem[at + 1] - '0';
    }
    const Size size{bitmap.width() / scale, bitmap.height() / scale};
    return std::make_shared<Image>(std::make_shared<BitmapSource>(std::move(bitmap)), size);
}

} // namespace

Image::Image(std::shared_ptr<const Source> source, Size size) : source_(std::move(source)), size_(size) {}

const RasterSource& Image::raster() const {
    return *source_;
}

std::shared_ptr<const Image> Image::fromFile(const std::filesystem::path& path) {
    if (path.extension() == ".svg") {
        GError* error = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
        if (!handle) {
            platform::Diagnostics::report("cannot read image",
                                          path.string() + (error ? std::string(": ") + error->message : ""));
            if (error) {
                g_error_free(error);
            }
            return nullptr;
        }
        return SvgSource::load(handle, path.string());
    }
    return loadPng(path);
}

std::shared_ptr<const Image> Image::fromSvg(const std::string& svg) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        platform::Diagnostics::report("cannot read image", error ? error->message : "svg text");
        if (error) {
            g_error_free(error);
        }
        return nullptr;
    }
    return SvgSource::load(handle, "svg text");
}

std::shared_ptr<const Image> Image::named(const std::string& name, const platform::Bundle& bundle) {
    // Loaded once per bundle and name, as the platform caches named images; misses are remembered too.
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<const Image>> cache;
    const auto key = std::pair{bundle.resourcesRoot().string(), name};
    {
        std::lock_guard lock(mutex);
        if (auto found = cache.find(key); found != cache.end()) {
            return found->second;
        }
    }
    std::shared_ptr<const Image> image;
    if (auto svg = bundle.path(name, "svg")) {
        image = fromFile(*svg);
    } else if (auto png = bundle.path(name, "png")) {
        image = fromFile(*png);
    } else {
        platform::Diagnostics::report("image not found", name);
    }
    std::lock_guard lock(mutex);
    cache[key] = image;
    return image;
}

std::shared_ptr<const Image> Image::named(const platform::ImageResource& resource,
                                          const platform::Bundle& bundle) {
    return named(std::string(resource.name), bundle);
}

std::shared_ptr<const Image> Image::rounded(const Color& color, Size size, Size radii, unsigned corners) {
    if (size.width <= 0 || size.height <= 0) {
        return nullptr;
    }
    return std::make_shared<Image>(std::make_shared<RoundedSource>(color, size, radii, corners), size);
}

std::shared_ptr<const Image> Image::empty() {
    return std::make_shared<Image>(std::make_shared<EmptySource>(), Size{});
}

std::shared_ptr<const Image> Image::resizable(const EdgeInsets& capInsets) const {
    auto copy = std::make_shared<Image>(*this);
    copy->capInsets_ = capInsets;
    return copy;
}

std::shared_ptr<const Image> Image::withRenderingMode(ImageRenderingMode mode) const {
    auto copy = std::make_shared<Image>(*this);
    copy->renderingMode_ = mode;
    return copy;
}

void Image::draw(Canvas& canvas, const Rect& dest, std::optional<Color> tint) const {
    ImageDrawOptions options;
    if (isTemplate()) {
        options.tint = tint.value_or(Color::black());
    }
    const Rect d = dest.standardized();
    if (!isResizable()) {
        canvas.drawRaster(*source_, d, std::nullopt, options);
        return;
    }
    // Nine slices: the raster is made at the image's own size; the corners keep it, the rest stretches.
    const Size ppp = canvas.pixelsPerPoint();
    const double rw = std::max(1.0, std::round(size_.width * ppp.width));
    const double rh = std::max(1.0, std::round(size_.height * ppp.height));
    const EdgeInsets caps{
        std::round(capInsets_.top * rh / size_.height), std::round(capInsets_.left * rw / size_.width),
        std::round(capInsets_.bottom * rh / size_.height), std::round(capInsets_.right * rw / size_.width)};
    canvas.drawNineSlice(*source_, {rw, rh}, caps, d, options);
}

void Image::drawShadow(Canvas& canvas, const Rect& dest, double blur, const Color& color) const {
    canvas.drawRasterShadow(*source_, dest, blur, color);
}

} // namespace ui
