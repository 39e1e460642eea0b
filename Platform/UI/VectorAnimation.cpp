#include "Platform/UI/VectorAnimation.hpp"

#include <rlottie.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace {

// rlottie sizes its rasteriser's thread pool by the processor count the first time it fills a path: a
// thread per core, idle for the rest of the run. Our animations are small and drawn one at a time from
// the main thread, so while it draws the count it sees is one, and the pool has a single worker.
std::atomic<bool> vectorAnimationDrawing{false};

} // namespace

// Takes the place of the C library's own for the whole program, with the same answer outside drawing.
extern "C" int get_nprocs() noexcept {
    if (vectorAnimationDrawing.load(std::memory_order_relaxed)) {
        return 1;
    }
    return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
}

namespace ui {

namespace {

std::uint64_t nextIdentity() {
    static std::atomic<std::uint64_t> counter{1};
    // Raster keys of images count up from 1 with the high bit clear; these keep apart by a bit of their own.
    return (counter++ << 20) | (1ull << 62);
}

} // namespace

VectorAnimation::VectorAnimation(std::unique_ptr<rlottie::Animation> animation, std::uint64_t identity)
    : animation_(std::move(animation)), identity_(identity) {
    std::size_t width = 0, height = 0;
    animation_->size(width, height);
    size_ = {static_cast<double>(width), static_cast<double>(height)};
    frameRate_ = animation_->frameRate();
    frameCount_ = animation_->totalFrame();
}

VectorAnimation::~VectorAnimation() = default;

std::shared_ptr<VectorAnimation> VectorAnimation::load(const std::filesystem::path& path,
                                                       std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) {
            *error = "cannot read " + path.string();
        }
        return nullptr;
    }
    std::string json{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return fromJson(std::move(json), path.string(), error);
}

std::shared_ptr<VectorAnimation> VectorAnimation::fromJson(std::string json, const std::string& name,
                                                           std::string* error) {
    // Our own cache keeps parsed animations, so the library's is not used; the key must be unique then.
    const std::uint64_t identity = nextIdentity();
    auto animation = rlottie::Animation::loadFromData(std::move(json), std::to_string(identity), "", false);
    if (!animation) {
        if (error) {
            *error = name + " is not a vector animation";
        }
        return nullptr;
    }
    std::size_t width = 0, height = 0;
    animation->size(width, height);
    if (animation->totalFrame() == 0 || width == 0 || height == 0 || !(animation->frameRate() > 0)) {
        if (error) {
            *error = name + " has no frames to show";
        }
        return nullptr;
    }
    return std::shared_ptr<VectorAnimation>(new VectorAnimation(std::move(animation), identity));
}

double VectorAnimation::duration() const {
    return frameCount_ > 1 ? static_cast<double>(frameCount_ - 1) / frameRate_ : 0.0;
}

std::size_t VectorAnimation::frameAt(double progress) const {
    if (frameCount_ == 0) {
        return 0;
    }
    const double clamped = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    return static_cast<std::size_t>(std::lround(clamped * static_cast<double>(frameCount_ - 1)));
}

Bitmap VectorAnimation::render(std::size_t frame, int width, int height) const {
    if (width <= 0 || height <= 0) {
        return {};
    }
    Bitmap bitmap(width, height);
    render(frame, bitmap);
    return bitmap;
}

void VectorAnimation::render(std::size_t frame, Bitmap& into) const {
    if (into.isEmpty()) {
        return;
    }
    // The library clears the whole surface before it draws.
    rlottie::Surface surface(into.data(), static_cast<std::size_t>(into.width()),
                             static_cast<std::size_t>(into.height()), static_cast<std::size_t>(into.pitch()));
    vectorAnimationDrawing = true;
    animation_->renderSync(std::min(frame, frameCount_ - 1), surface, false);
    vectorAnimationDrawing = false;
    // The library draws premultiplied colours; bitmaps hold straight ones. 65536 × 255 / alpha, so a
    // multiply and a shift divide.
    static const auto inverse = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t a = 1; a < 256; ++a) {
            table[a] = (255u * 65536u + a / 2) / a;
        }
        return table;
    }();
    std::uint32_t* pixels = into.data();
    const std::size_t count =
        static_cast<std::size_t>(into.width()) * static_cast<std::size_t>(into.height());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        const std::uint32_t a = p >> 24;
        if (a == 0 || a == 255) {
            continue;
        }
        const std::uint32_t k = inverse[a];
        const auto un = [k](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * k + 32768) >> 16); };
        pixels[i] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
}

} // namespace ui
