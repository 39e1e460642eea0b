// A parsed JSON vector animation: its size, frames and frame rate, and any frame drawn at any pixel size.
#pragma once

#include "Platform/Geometry/Size.hpp"
#include "Platform/Render/Bitmap.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace rlottie {
class Animation;
}

namespace ui {

class VectorAnimation {
public:
    // Null, with the reason in `error`, when the file is missing or holds no animation.
    static std::shared_ptr<VectorAnimation> load(const std::filesystem::path& path,
                                                 std::string* error = nullptr);
    // From JSON text; `name` only serves messages.
    static std::shared_ptr<VectorAnimation> fromJson(std::string json, const std::string& name,
                                                     std::string* error = nullptr);
    ~VectorAnimation();
    VectorAnimation(const VectorAnimation&) = delete;
    VectorAnimation& operator=(const VectorAnimation&) = delete;

    // The animation's own canvas, taken as points.
    Size size() const { return size_; }
    double frameRate() const { return frameRate_; }
    std::size_t frameCount() const { return frameCount_; }
    // Seconds from the first frame to the last.
    double duration() const;
    // The frame at a progress from 0 (the first frame) to 1 (the last).
    std::size_t frameAt(double progress) const;
    // The frame stretched over a bitmap of that many pixels.
    Bitmap render(std::size_t frame, int width, int height) const;
    // The same into a bitmap of the wanted size, which is overwritten whole (so it can be reused).
    void render(std::size_t frame, Bitmap& into) const;
    // Tells this animation's pictures apart from every other's.
    std::uint64_t identity() const { return identity_; }

private:
    VectorAnimation(std::unique_ptr<rlottie::Animation> animation, std::uint64_t identity);

    std::unique_ptr<rlottie::Animation> animation_;
    std::uint64_t identity_;
    Size size_;
    double frameRate_ = 0;
    std::size_t frameCount_ = 0;
};

} // namespace ui
