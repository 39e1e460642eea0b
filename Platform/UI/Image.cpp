/*
 * Makes pictures on demand at the pixel size asked for. An Image joins a size in points to a
 * shared Source, which keeps its latest bitmaps and has its subclass make the others from SVG
 * text, PNG pixels or a rounded shape. SVG art can also pass through a disk cache, which may
 * supply both size and pixels without the text being parsed. Sources change their kept bitmaps and
 * parsed document inside const methods without a lock, so a source must be used by one thread at a
 * time.
 */
#include "Platform/UI/Image.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Render/RasterCache.hpp"
#include "Platform/Render/SvgDocument.hpp"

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

// Numbers are not reused within a run, and the atomic counter keeps sources made on different
// threads from sharing one.
std::uint64_t nextKey() {
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

// Mixes in the bits of each value in turn, so the same values in the same order give the same key,
// and their order matters.
std::uint64_t hashValues(std::initializer_list<double> values) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (double v : values) {
        std::uint64_t bits = 0;
        // Copying the bytes is the permitted way to read a double's bits; a pointer cast would
        // break the aliasing rules.
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 0x100000001b3ull;
    }
    // The high bit keeps code-made keys apart from counted ones.
    return h | (1ull << 63);
}

// The disk cache of rasterised art: set once by the program, never by tests that do not ask for it.
std::shared_ptr<RasterCache>& rasterCacheSetting() {
    // Null means no disk cache. Each SVG source takes its own copy of the pointer when loaded, so
    // a later change affects only images loaded after it.
    static std::shared_ptr<RasterCache> cache;
    return cache;
}

} // namespace

// Rasterisations are kept for the last few sizes asked for.
class Image::Source : public RasterSource {
public:
    explicit Source(std::uint64_t key) : key_(key) {}
    std::uint64_t rasterKey() const override { return key_; }
    std::shared_ptr<const Bitmap> rasterize(int width, int height) const override {
        // Sizes outside 1 to 16384 on either side give null before any memory is taken for them.
        if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
            return nullptr;
        }
        for (auto it = cache_.begin(); it != cache_.end(); ++it) {
            if (it->first == std::pair{width, height}) {
                // Moved to the front so that the trimming below drops the size unused for longest:
                // after 10, 20, 30, 10 and then 40, it is 20 that goes.
                cache_.splice(cache_.begin(), cache_, it);
                return cache_.front().second;
            }
        }
        auto made = make(width, height);
        // A failure is not kept, so the next request for this size calls make() again.
        if (!made) {
            return nullptr;
        }
        cache_.emplace_front(std::pair{width, height}, made);
        constexpr std::size_t kept = 3;
        while (cache_.size() > kept) {
            // This drops only the list's hold; a caller still using the bitmap keeps it alive.
            cache_.pop_back();
        }
        return made;
    }

protected:
    virtual std::shared_ptr<const Bitmap> make(int width, int height) const = 0;

private:
    std::uint64_t key_;
    // Most recently used first, and mutable because rasterize() is const.
    mutable std::list<std::pair<std::pair<int, int>, std::shared_ptr<const Bitmap>>> cache_;
};

namespace {

// The document is parsed only when a raster is missing from the disk cache; the source keeps its text.
class SvgSource final : public Image::Source {
public:
    // A null document means the size came from the disk cache and nothing has been parsed yet.
    // Each load gets its own raster key, while the content hash lets equal texts share their files
    // on disk.
    SvgSource(std::string svg, std::uint64_t contentHash, Size size, std::unique_ptr<SvgDocument> document,
              std::shared_ptr<RasterCache> disk, std::string what)
        : Source(nextKey()), svg_(std::move(svg)), contentHash_(contentHash), size_(size),
          document_(std::move(document)), disk_(std::move(disk)), what_(std::move(what)) {}

    static std::shared_ptr<const Image> load(std::string svg, const std::string& what) {
        auto disk = rasterCacheSetting();
        // Taken before the text is moved into the source.
        const auto hash = RasterCache::hashOf(svg);
        if (disk) {
            // With a stored size the image is returned unparsed, so a fault in the text shows up
            // only if draw() has to parse it.
            if (const auto size = disk->size(hash)) {
                return std::make_shared<Image>(
                    std::make_shared<SvgSource>(std::move(svg), hash, *size, nullptr, disk, what), *size);
            }
        }
        std::string error;
        auto document = SvgDocument::parse(svg, error);
        if (!document) {
            platform::Diagnostics::report("cannot read image", what + ": " + error);
            return nullptr;
        }
        const auto size = document->naturalSize();
        if (!size) {
            platform::Diagnostics::report("image has no size", what);
            return nullptr;
        }
        if (disk) {
            // Lets the next load of the same text take the short way above.
            disk->storeSize(hash, *size);
        }
        return std::make_shared<Image>(
            std::make_shared<SvgSource>(std::move(svg), hash, *size, std::move(document), disk, what), *size);
    }

    // Fills the disk cache ahead of need and throws the bitmap away; the list of kept bitmaps is
    // not touched. Sizes the cache could not hold are skipped, since drawing them would be wasted.
    void prepare(int width, int height) const override {
        const auto fits = [](int side) { return side > 0 && side <= RasterCache::maximumSide; };
        if (disk_ && fits(width) && fits(height) && !disk_->holdsBitmap(contentHash_, width, height)) {
            draw(width, height, true);
        }
    }

protected:
    std::shared_ptr<const Bitmap> make(int width, int height) const override {
        if (disk_) {
            // The disk is asked before the renderer, so a size stored earlier needs no parsing.
            if (auto cached = disk_->bitmap(contentHash_, width, height)) {
                return std::make_shared<const Bitmap>(std::move(*cached));
            }
        }
        return draw(width, height, false);
    }

private:
    // Drawn by the vector renderer, and kept on disk.
    std::shared_ptr<const Bitmap> draw(int width, int height, bool prepared) const {
        std::string error;
        // Parsed on first need and then kept for other sizes. After a failed parse it stays null,
        // so the next draw tries and reports again.
        if (!document_) {
            document_ = SvgDocument::parse(svg_, error);
            if (!document_) {
                platform::Diagnostics::report("cannot read image", what_ + ": " + error);
                return nullptr;
            }
        }
        auto bitmap = document_->render(width, height, size_, error);
        // An error may come with a usable bitmap: it is reported and the picture is still
        // returned, though not stored.
        if (!error.empty()) {
            platform::Diagnostics::report("cannot draw image", error);
        }
        if (!bitmap) {
            return nullptr;
        }
        // A picture drawn with a fault is not kept: the next run tries again.
        // Only the first sizes a run draws are kept, the ones its next launch will draw: a window resized
        // by dragging would otherwise write a picture for every size it passed through.
        constexpr int keptSizesPerRun = 2;
        // The count belongs to this source. If a window passes through five sizes, the first two
        // are written and the other three are only drawn; those asked for by prepare() do not use
        // up the allowance.
        if (disk_ && error.empty() && (prepared || storedSizes_ < keptSizesPerRun)) {
            storedSizes_ += prepared ? 0 : 1;
            if (prepared) {
                // Only written, not read back, because prepare() ignores the result.
                disk_->storeBitmap(contentHash_, *bitmap);
            } else if (auto kept = disk_->keep(contentHash_, *bitmap)) {
                // Drawn from the file just written, the picture holds memory only for the rows on screen,
                // as it does in every later launch; the drawn copy goes.
                return std::make_shared<const Bitmap>(std::move(*kept));
            }
        }
        // Also reached when keep() fails: the drawn copy serves just as well for this run.
        return std::make_shared<const Bitmap>(std::move(*bitmap));
    }

    std::string svg_;
    std::uint64_t contentHash_;
    Size size_;
    mutable std::unique_ptr<SvgDocument> document_;
    mutable int storedSizes_ = 0;
    std::shared_ptr<RasterCache> disk_;
    std::string what_;
};

// Scales from the original pixels each time, so going small and then large again loses no detail.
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

// Keyed by its values rather than a counter, so two shapes with the same colour, size, radii and
// corners have the same raster key.
class RoundedSource final : public Image::Source {
public:
    RoundedSource(Color color, Size size, Size radii, unsigned corners)
        : Source(hashValues({color.red, color.green, color.blue, color.alpha, size.width, size.height,
                             radii.width, radii.height, static_cast<double>(corners)})),
          color_(color), size_(size), radii_(radii), corners_(corners) {}

protected:
    std::shared_ptr<const Bitmap> make(int width, int height) const override {
        auto bitmap = std::make_shared<Bitmap>(width, height);
        // Pixels per point on each axis: a shape 100 points wide drawn at 200 pixels has sx = 2,
        // and a radius of 10 becomes 20.
        const double sx = width / size_.width, sy = height / size_.height;
        // Held to half the side so that opposite corners can meet but not overlap, which leaves
        // each point in at most one corner below.
        const double rx = std::clamp(radii_.width * sx, 0.0, width / 2.0);
        const double ry = std::clamp(radii_.height * sy, 0.0, height / 2.0);
        const auto byte = [](double v) {
            return static_cast<std::uint32_t>(std::clamp(std::lround(v * 255), 0L, 255L));
        };
        // The colour is not multiplied by alpha; coverage changes only the top byte.
        const std::uint32_t rgb = (byte(color_.red) << 16) | (byte(color_.green) << 8) | byte(color_.blue);
        // Finds which corner box the point lies in and tests it against that corner's ellipse.
        // With radii of 20, the point (2, 2) gives 0.81 + 0.81 = 1.62, which is over 1 and so
        // outside.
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
            // `corner` is still 0 away from the corners, so those points count as inside, as do
            // corners not asked to be round. The radius checks prevent a division by zero.
            if (!(corners_ & corner) || rx <= 0 || ry <= 0) {
                return true;
            }
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1;
        };
        // Sixteen points per pixel smooth the edge, at offsets 0.125, 0.375, 0.625 and 0.875 on
        // each axis.
        constexpr int samples = 4;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int covered = 0;
                for (int j = 0; j < samples; ++j) {
                    for (int i = 0; i < samples; ++i) {
                        covered += inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples) ? 1 : 0;
                    }
                }
                // The share of points inside scales the alpha: 12 of 16 in an opaque colour is
                // 0.75, stored as 191.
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

// Has a key like any other source but gives no bitmap at any size.
class EmptySource final : public Image::Source {
public:
    EmptySource() : Source(nextKey()) {}

protected:
    std::shared_ptr<const Bitmap> make(int /*width*/, int /*height*/) const override { return nullptr; }
};

std::shared_ptr<const Image> loadPng(const std::filesystem::path& path) {
    std::string error;
    auto bitmap = Bitmap::loadPng(path.string(), error);
    if (!bitmap) {
        platform::Diagnostics::report("cannot read image", path.string() + ": " + error);
        return nullptr;
    }
    // "name@2x.png" holds two pixels per point.
    double scale = 1;
    const std::string stem = path.stem().string();
    // The "@" must be third from the end, followed by a digit from 1 to 9 and an "x", so the scale
    // cannot be zero. The length is checked before the digit is read.
    if (const auto at = stem.rfind('@'); at != std::string::npos && stem.size() == at + 3 &&
                                         stem.back() == 'x' && stem[at + 1] >= '1' && stem[at + 1] <= '9') {
        scale = stem[at + 1] - '0';
    }
    // Worked out before the bitmap is moved away: 120 pixels at "@2x" are 60 points.
    const Size size{bitmap->width() / scale, bitmap->height() / scale};
    return std::make_shared<Image>(std::make_shared<BitmapSource>(std::move(*bitmap)), size);
}

} // namespace

Image::Image(std::shared_ptr<const Source> source, Size size) : source_(std::move(source)), size_(size) {}

const RasterSource& Image::raster() const {
    return *source_;
}

// Only the exact extension ".svg" selects vector art; anything else goes to the PNG reader.
std::shared_ptr<const Image> Image::fromFile(const std::filesystem::path& path) {
    if (path.extension() == ".svg") {
        // Art is a few kilobytes; anything near the limit is not art.
        constexpr std::size_t largestSvg = 16u << 20;
        std::string problem;
        auto svg = platform::FileSystem::read(path, largestSvg, problem);
        if (!svg) {
            platform::Diagnostics::report("cannot read image",
                                          path.string() + (problem.empty() ? "" : ": " + problem));
            return nullptr;
        }
        return SvgSource::load(std::move(*svg), path.string());
    }
    return loadPng(path);
}

std::shared_ptr<const Image> Image::fromSvg(const std::string& svg) {
    return SvgSource::load(svg, "svg text");
}

// To be called before images are loaded, as sources already made keep the cache they started with.
void Image::keepRastersIn(std::shared_ptr<RasterCache> cache) {
    rasterCacheSetting() = std::move(cache);
}

std::shared_ptr<const Image> Image::named(const std::string& name, const platform::Bundle& bundle) {
    // Loaded once per bundle and name, as the platform caches named images; misses are remembered too.
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<const Image>> cache;
    // The resources folder is part of the key, so the same name in two bundles stays two images.
    const auto key = std::pair{bundle.resourcesRoot().string(), name};
    {
        // Held only for the lookup, so a slow file does not block other names. Two threads may
        // then load the same image; each gets a usable one and the later store stays.
        std::lock_guard lock(mutex);
        if (auto found = cache.find(key); found != cache.end()) {
            return found->second;
        }
    }
    std::shared_ptr<const Image> image;
    // An SVG wins over a PNG of the same name.
    if (auto svg = bundle.path(name, "svg")) {
        image = fromFile(*svg);
    } else if (auto png = bundle.path(name, "png")) {
        image = fromFile(*png);
    } else {
        platform::Diagnostics::report("image not found", name);
    }
    std::lock_guard lock(mutex);
    // A null is stored as well, so a missing image is neither searched for nor reported on later
    // calls.
    cache[key] = image;
    return image;
}

std::shared_ptr<const Image> Image::named(const platform::ImageResource& resource,
                                          const platform::Bundle& bundle) {
    return named(std::string(resource.name), bundle);
}

std::shared_ptr<const Image> Image::rounded(const Color& color, Size size, Size radii, unsigned corners) {
    // make() divides by both sides, so neither may be zero.
    if (size.width <= 0 || size.height <= 0) {
        return nullptr;
    }
    return std::make_shared<Image>(std::make_shared<RoundedSource>(color, size, radii, corners), size);
}

std::shared_ptr<const Image> Image::empty() {
    return std::make_shared<Image>(std::make_shared<EmptySource>(), Size{});
}

// The copy shares the source, and with it the raster key and kept bitmaps; the original keeps its
// own insets.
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
    // Only template images take a tint, black if none is given; for others the argument has no
    // effect.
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
    // Whole pixels, and at least one, so that a very small image still has a raster to slice.
    const double rw = std::max(1.0, std::round(size_.width * ppp.width));
    const double rh = std::max(1.0, std::round(size_.height * ppp.height));
    // Insets go from points to raster pixels by the rounded raster size, not the canvas scale, so
    // they match the raster actually made: 20 points wide at 2 pixels per point gives 40, and a
    // left inset of 6 becomes 12.
    const EdgeInsets caps{
        std::round(capInsets_.top * rh / size_.height), std::round(capInsets_.left * rw / size_.width),
        std::round(capInsets_.bottom * rh / size_.height), std::round(capInsets_.right * rw / size_.width)};
    canvas.drawNineSlice(*source_, {rw, rh}, caps, d, options);
}

// Uses the picture stretched over the whole rectangle; cap insets and rendering mode play no part.
void Image::drawShadow(Canvas& canvas, const Rect& dest, double blur, const Color& color) const {
    canvas.drawRasterShadow(*source_, dest, blur, color);
}

} // namespace ui
