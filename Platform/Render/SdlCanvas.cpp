/*
 * Draws rectangles, rounded shapes, soft shadows, pictures and text through an SDL renderer, or
 * blends them itself into a software surface once setDirectTarget has accepted one. state_ holds
 * the current transform, clip and alpha; pictures and masks are made as bitmaps, kept in cache_ by
 * content, size and variant, and copied from there. A group sends drawing to a pooled texture and
 * composites it when it ends. Cache and pools date their entries with frame_, which endFrame
 * advances after discarding what has gone unused. Direct blending bypasses the renderer's queue
 * and clip, so it flushes the one and applies the other itself.
 */
#include "Platform/Render/SdlCanvas.hpp"

#include "Platform/Core/FreedMemory.hpp"
#include "Platform/Render/StraightAlpha.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

// The tolerance for calling a transform unturned, and the floor that keeps divisors from reaching
// zero.
constexpr double epsilon = 1e-9;

// Rounds to the nearest step and clamps, so 0.5 becomes 128 and 1.2 becomes 255.
Uint8 byte(double component) {
    return static_cast<Uint8>(std::clamp(std::lround(component * 255.0), 0L, 255L));
}

// Texture variants: what a cache entry holds besides the plain raster.
enum Variant : int {
    plain = 0,
    whiteMask = 1,
    // Turns run from 1 to 3, so these take 6 to 11: three quarters with a mask is 4 + 3 × 2 + 1 =
    // 11, just short of the next base.
    turnedBase = 4,     // + quarter turns × 2 + white mask
    nineSliceBase = 12, // + white mask
    solidVariant = 14,
    cornerBase = 16,    // + corner index 0…3: top-left, top-right, bottom-left, bottom-right
    // The radius is added to this base, which lies far above the small variants so that the sums
    // stay clear of them.
    blurBase = 1 << 20, // + blur radius in quarter pixels
    blurredRoundRect = 2 << 20,
};

// Folds a value into a running hash. Order counts: width then height gives another result than
// height then width.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

// The coverage of a quarter of a rounded rectangle's rim or fill, for the top-left corner: the box is
// `box` pixels square, the outer radius `radius`, the border `width` (0: filled).
Bitmap cornerBitmap(int box, double radius, double width, int corner) {
    Bitmap bitmap(box, box);
    // Sixteen samples a pixel: a pixel with 8 of them covered gets alpha 8 × 255 / 16 = 127.
    constexpr int samples = 4;
    // A border wider than the radius leaves an inner edge with a square corner, hence the floor of
    // zero.
    const double inner = width > 0 ? std::max(0.0, radius - width) : 0;
    for (int j = 0; j < box; ++j) {
        for (int i = 0; i < box; ++i) {
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double x = i + (sx + 0.5) / samples, y = j + (sy + 0.5) / samples;
                    // Only samples nearer the corner than the arc's centre, at (radius, radius),
                    // can fall outside the curve; beyond it the edges are straight.
                    bool outside = false;
                    if (x < radius && y < radius) {
                        outside = std::hypot(radius - x, radius - y) > radius;
                    }
                    // The hole inside a border: past the border on both axes and, near the corner,
                    // within the inner arc. A filled shape has none.
                    bool inInner = false;
                    if (width > 0) {
                        inInner = x >= width && y >= width;
                        if (inInner && x < radius && y < radius) {
                            inInner = std::hypot(radius - x, radius - y) <= inner;
                        }
                    }
                    if (!outside && !inInner) {
                        ++covered;
                    }
                }
            }
            const auto alpha = static_cast<std::uint32_t>(covered * 255 / (samples * samples));
            // The shape is worked out for the top-left corner and mirrored on writing: bit 0 of
            // the index means right, bit 1 means bottom.
            const int x = (corner & 1) ? box - 1 - i : i;
            const int y = (corner & 2) ? box - 1 - j : j;
            // White with the coverage as alpha, so that one mask takes on whatever colour it is
            // modulated with.
            bitmap.setArgb(x, y, (alpha << 24) | 0x00FFFFFFu);
        }
    }
    return bitmap;
}

// Turns clockwise by 1 to 3 quarters; the default case is three, so zero must not be passed. In a
// raster 3 wide and 2 high, one quarter sends the pixel at (0, 0) to (1, 0), the new top-right
// corner.
Bitmap turned(const Bitmap& bitmap, int quarters) {
    const int w = bitmap.width(), h = bitmap.height();
    Bitmap result(quarters % 2 ? h : w, quarters % 2 ? w : h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = bitmap.argb(x, y);
            switch (quarters) {
            case 1:
                result.setArgb(h - 1 - y, x, p);
                break;
            case 2:
                result.setArgb(w - 1 - x, h - 1 - y, p);
                break;
            default:
                result.setArgb(y, w - 1 - x, p);
                break;
            }
        }
    }
    return result;
}

// Where a part of a w × h raster lands once the raster is turned clockwise.
Rect turnedRect(const Rect& r, int quarters, double w, double h) {
    // w and h are the size before turning, and the mapping matches that of turned. In a 10 × 4
    // raster the left part, 3 wide and 4 high, becomes after one quarter the top part, 4 wide and
    // 3 high.
    switch (quarters) {
    case 1:
        return Rect::make(h - r.maxY(), r.minX(), r.height(), r.width());
    case 2:
        return Rect::make(w - r.maxX(), h - r.maxY(), r.width(), r.height());
    case 3:
        return Rect::make(r.minY(), w - r.maxX(), r.height(), r.width());
    default:
        return r;
    }
}

// Copies row by row without checking bounds: the part must lie within the bitmap, which
// drawNineSlice ensures by clamping its caps.
Bitmap crop(const Bitmap& bitmap, int x0, int y0, int w, int h) {
    Bitmap result(w, h);
    for (int y = 0; y < h; ++y) {
        std::copy(bitmap.data() + static_cast<std::size_t>(y0 + y) * bitmap.width() + x0,
                  bitmap.data() + static_cast<std::size_t>(y0 + y) * bitmap.width() + x0 + w,
                  result.data() + static_cast<std::size_t>(y) * w);
    }
    return result;
}

// Stops at the first pixel that is not solid; no pixels at all count as opaque.
bool allOpaque(const std::uint32_t* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if ((pixels[i] >> 24) != 0xFF) {
            return false;
        }
    }
    return true;
}

bool isOpaque(const Bitmap& bitmap) {
    return allOpaque(bitmap.data(), static_cast<std::size_t>(bitmap.width()) * bitmap.height());
}

} // namespace

// Size and variant are folded in because one source is often cached at several sizes and in
// several variants at once.
std::size_t SdlCanvas::CacheKeyHash::operator()(const CacheKey& k) const {
    std::uint64_t h = k.key;
    h = mix(h, static_cast<std::uint64_t>(k.width));
    h = mix(h, static_cast<std::uint64_t>(k.height));
    h = mix(h, static_cast<std::uint64_t>(k.variant));
    return static_cast<std::size_t>(h);
}

// The renderer is borrowed, not owned. Setting the frame state here gives transform and clip sound
// values before the first frame begins.
SdlCanvas::SdlCanvas(SDL_Renderer* renderer, double scale, Point origin, Size pointSize)
    : renderer_(renderer), scale_(scale), origin_(origin), pointSize_(pointSize) {
    beginFrameState();
}

// Must run while the renderer still exists, because SDL destroys a renderer's textures along with
// it.
SdlCanvas::~SdlCanvas() {
    for (auto& [key, entry] : cache_) {
        // With a direct target an entry may hold pixels alone.
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    for (auto* pool : {&targetPool_, &streamingPool_}) {
        for (auto& entry : *pool) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    for (SDL_Texture* texture : spareTransient_) {
        SDL_DestroyTexture(texture);
    }
}

// Hands out a texture of exactly this size and marks it as taken by setting lastFrame to 0;
// whoever took it writes the current frame there to give it back. Its old contents are still in
// it, so the user must clear or overwrite them.
SDL_Texture* SdlCanvas::pooled(std::vector<CacheEntry>& pool, int width, int height, int access) {
    for (auto& entry : pool) {
        if (entry.width == width && entry.height == height && entry.lastFrame != 0) {
            entry.lastFrame = 0; // in use until the group ends
            return entry.texture;
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, width, height);
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    constexpr std::size_t kept = 6;
    // A full pool gives up its longest unused texture. Those in use rank as newest, so one is
    // picked only when all are in use; then nothing is destroyed and the pool grows past its
    // limit.
    if (pool.size() >= kept) {
        auto oldest = std::min_element(pool.begin(), pool.end(), [](const auto& a, const auto& b) {
            return (a.lastFrame == 0 ? UINT64_MAX : a.lastFrame) <
                   (b.lastFrame == 0 ? UINT64_MAX : b.lastFrame);
        });
        if (oldest->lastFrame != 0) {
            SDL_DestroyTexture(oldest->texture);
            pool.erase(oldest);
        }
    }
    // The sixth value is lastFrame: 0, so the new texture starts out as taken.
    pool.push_back({texture, width, height, 0, 0, 0, false, {}, nullptr});
    return texture;
}

SDL_Texture* SdlCanvas::solid(const Color& color, int width, int height) {
    const std::uint32_t argb = (static_cast<std::uint32_t>(byte(color.alpha)) << 24) |
                               (static_cast<std::uint32_t>(byte(color.red)) << 16) |
                               (static_cast<std::uint32_t>(byte(color.green)) << 8) | byte(color.blue);
    // One texture per colour, as large as anything asked of it so far; parts of it are copied.
    const CacheKey key{mix(0x50u, argb), 0, 0, solidVariant};
    CacheEntry* entry = texture(key);
    // Grows on each side separately so that earlier sizes still fit: 100 × 50 followed by a
    // request for 20 × 80 makes it 100 × 80. store replaces the smaller entry under the same key.
    if (!entry || entry->width < width || entry->height < height) {
        const int w = std::max(width, entry ? entry->width : 0),
                  h = std::max(height, entry ? entry->height : 0);
        entry = store(key, Bitmap(w, h, argb));
    }
    SDL_Texture* texture = entry ? textureOf(*entry) : nullptr;
    if (texture) {
        // The colour replaces what lies beneath, its alpha included, instead of being blended over
        // it.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    return texture;
}

// Ends in one of three ways: nothing visible, no texture to be had, or drawing redirected to a
// texture. Each pushes a Group, so that endGroup pairs up whatever happened here.
void SdlCanvas::beginGroup(const Rect& bounds, double alpha) {
    const Rect device = deviceRect(bounds);
    Group group;
    // Saved before anything is changed; ending the group puts this back, so transforms, clips and
    // alpha set inside do not leak out.
    group.saved = state_;
    group.alpha = std::clamp(alpha, 0.0, 1.0);
    // Edges a rounding error off a pixel's edge stay on it: a group beside fills of pixel-aligned rectangles
    // must not take a row of theirs.
    constexpr double onEdge = 1e-6;
    // A left edge at 9.9999999 gives 10 rather than 9, and below a right edge at 20.0000001 gives
    // 20 rather than 21. An edge at 9.5 still takes in the whole pixel from 9.
    const int x0 = static_cast<int>(std::floor(std::max(device.minX(), state_.clipX0) + onEdge));
    const int y0 = static_cast<int>(std::floor(std::max(device.minY(), state_.clipY0) + onEdge));
    const int x1 = static_cast<int>(std::ceil(std::min(device.maxX(), state_.clipX1) - onEdge));
    const int y1 = static_cast<int>(std::ceil(std::min(device.maxY(), state_.clipY1) - onEdge));
    if (x1 <= x0 || y1 <= y0 || state_.alpha <= 0) {
        // Draw calls inside the group still come, but give up early on seeing an alpha of zero.
        state_.alpha = 0; // nothing of the group can show
        groups_.push_back(group);
        return;
    }
    group.target = pooled(targetPool_, x1 - x0, y1 - y0, SDL_TEXTUREACCESS_TARGET);
    if (!group.target) {
        // Each piece is then faded by itself, so pieces that overlap show through one another,
        // which a composited group avoids.
        state_.alpha *= group.alpha; // drawn straight through, with the alpha multiplied instead
        groups_.push_back(group);
        return;
    }
    // For a nested group this is the outer group's texture, and leaveGroup must return to it.
    group.previous = SDL_GetRenderTarget(renderer_);
    group.x = x0;
    group.y = y0;
    group.width = x1 - x0;
    group.height = y1 - y0;
    SDL_SetRenderTarget(renderer_, group.target);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A clear costs a tenth of a millisecond more than copying a transparent texture in, but that texture
    // would first have to be made: a group as large as the screen made the first frame 11 ms slower and held
    // its transparent pixels twice.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The target starts fully transparent; blending over that is what leaves premultiplied colours
    // in it for endGroup.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Shifts drawing so that the group's top-left pixel becomes (0, 0) of its texture. The clip is
    // in device pixels and has to move by the same amount.
    state_.transform = state_.transform.concatenating(AffineTransform::translation(-x0, -y0));
    state_.clipX0 -= x0;
    state_.clipX1 -= x0;
    state_.clipY0 -= y0;
    state_.clipY1 -= y0;
    // The outer alpha waits in the saved state and is applied once, when the group is composited;
    // keeping it here would fade the contents twice.
    state_.alpha = 1;
    // The renderer's clip was just removed, so the remembered one no longer holds.
    clipApplied_ = false;
    groups_.push_back(group);
}

// Returns to the outer target and state. The group's pixels must have been read back by now:
// stamping the pool entry lets the next group take the texture, even within this frame.
void SdlCanvas::leaveGroup(const Group& group) {
    SDL_SetRenderTarget(renderer_, group.previous);
    // Its target was used this frame, so the pool keeps it for the next.
    for (auto& entry : targetPool_) {
        if (entry.texture == group.target) {
            entry.lastFrame = frame_;
        }
    }
    state_ = group.saved;
    clipApplied_ = false;
}

// Reads the group's pixels back, returns to the outer target, then composites them there, directly
// or through a streaming texture. A call without a matching beginGroup does nothing.
void SdlCanvas::endGroup() {
    if (groups_.empty()) {
        return;
    }
    Group group = groups_.back();
    groups_.pop_back();
    // No texture was involved, so only the state needs putting back.
    if (!group.target) {
        state_ = group.saved;
        return;
    }
    // One buffer serves nested groups, because an inner group is composited before the outer one
    // is read back.
    readBack_.resize(static_cast<std::size_t>(group.width) * group.height);
    readBackFrame_ = frame_;
    // Has to come before leaveGroup: SDL reads from the target that is current.
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, readBack_.data(), group.width * 4);
    // Only the outermost group lands on the screen; an inner one belongs in its parent's texture,
    // which the direct path cannot reach.
    if (direct_ && groups_.empty()) {
        leaveGroup(group);
        compositeDirect(group);
        return;
    }
    // The group holds premultiplied colours; straighten them so the normal blend composites it.
    std::transform(readBack_.begin(), readBack_.end(), readBack_.begin(), straightAlpha);
    // Called before drawing, so that the picture goes to the outer target under the outer clip and
    // alpha.
    leaveGroup(group);
    SDL_Texture* picture = pooled(streamingPool_, group.width, group.height, SDL_TEXTUREACCESS_STREAMING);
    if (!picture) {
        return;
    }
    SDL_UpdateTexture(picture, nullptr, readBack_.data(), group.width * 4);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    // The group's own alpha meets the outer one here: 0.5 within 0.5 gives byte(0.25) = 64.
    SDL_SetTextureAlphaMod(picture, byte(group.alpha * state_.alpha));
    applyClip();
    const SDL_Rect dst{group.x, group.y, group.width, group.height};
    SDL_RenderCopy(renderer_, picture, nullptr, &dst);
    // Gives the texture back to the pool for later groups of this size.
    for (auto& entry : streamingPool_) {
        if (entry.texture == picture) {
            entry.lastFrame = frame_;
        }
    }
}

// Meant for the time between frames, since the transform, the clip and all saved states are reset.
// The cache can stay: its keys are in pixels or pixels per point, so a new scale simply asks for
// other entries.
void SdlCanvas::setGeometry(double scale, Point origin, Size pointSize) {
    scale_ = scale;
    origin_ = origin;
    pointSize_ = pointSize;
    beginFrameState();
}

void SdlCanvas::beginFrameState() {
    stack_.clear();
    state_ = {};
    // Points are scaled first and then moved by an origin given in pixels: with scale 2 and origin
    // (10, 0), the point (5, 5) lands at (20, 10). The clip starts as the whole canvas, so a width
    // of 100 points spans 10 to 210.
    state_.transform =
        AffineTransform::scale(scale_).concatenating(AffineTransform::translation(origin_.x, origin_.y));
    state_.clipX0 = origin_.x;
    state_.clipY0 = origin_.y;
    state_.clipX1 = origin_.x + pointSize_.width * scale_;
    state_.clipY1 = origin_.y + pointSize_.height * scale_;
    state_.alpha = 1;
    clipApplied_ = false;
}

// Starts a frame without clearing: what is already on the screen stays where nothing new is drawn.
void SdlCanvas::beginPartialFrame() {
    beginFrameState();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlCanvas::beginFrame(const Color& background, const Color& outside) {
    beginFrameState();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The clear and the fallback fill then replace old pixels, whatever the colours' alpha.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // Only a letterboxed screen leaves room around it to clear.
    if (state_.clipX0 > 0 || state_.clipY0 > 0 || state_.clipX1 < width || state_.clipY1 < height) {
        SDL_SetRenderDrawColor(renderer_, byte(outside.red), byte(outside.green), byte(outside.blue),
                               byte(outside.alpha));
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawColor(renderer_, byte(background.red), byte(background.green), byte(background.blue),
                           byte(background.alpha));
    SDL_Rect screen{static_cast<int>(std::lround(state_.clipX0)),
                    static_cast<int>(std::lround(state_.clipY0)),
                    static_cast<int>(std::lround(state_.clipX1 - state_.clipX0)),
                    static_cast<int>(std::lround(state_.clipY1 - state_.clipY0))};
    // A background with some transparency must replace what is there, which fillDirect does only
    // for opaque colours, so it takes the texture route.
    if (direct_ && background.alpha >= 1) {
        fillDirect(screen.x, screen.y, screen.x + screen.w, screen.y + screen.h, background, 255);
    } else if (SDL_Texture* fill = solid(background, screen.w, screen.h)) {
        // The cached texture may be larger than the screen, so only a part of the screen's size is
        // copied, unscaled.
        const SDL_Rect area{0, 0, screen.w, screen.h};
        SDL_RenderCopy(renderer_, fill, &area, &screen);
    } else {
        // Reached when no texture could be made.
        SDL_RenderFillRect(renderer_, &screen);
    }
}

// Discards in three steps: transient pictures not drawn this frame, then the oldest entries while
// over budget, then idle group pictures and second copies. The frame number may advance only after
// them, since each step takes an entry stamped with frame_ as just used.
void SdlCanvas::endFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipApplied_ = false;
    if (transientCount_ > 0) {
        for (auto it = cache_.begin(); it != cache_.end();) {
            // Transient entries get no grace: one frame without being drawn ends them, whatever
            // the budget.
            if (it->second.transient && it->second.lastFrame != frame_) {
                cacheBytes_ -= it->second.bytes();
                // The next picture of a playing animation is most likely the same size: keep a texture.
                constexpr std::size_t spares = 2;
                // textureOf picks these up again when a transient picture of the same size
                // arrives. They no longer count towards cacheBytes_.
                if (spareTransient_.size() < spares) {
                    spareTransient_.push_back(it->second.texture);
                } else {
                    SDL_DestroyTexture(it->second.texture);
                }
                --transientCount_;
                it = cache_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (cacheBytes_ > cacheBudget_) {
        std::vector<std::pair<std::uint64_t, CacheKey>> candidates;
        for (const auto& [key, entry] : cache_) {
            // What this frame drew is not a candidate, so the cache may stay over budget if one
            // frame alone needs that much.
            if (entry.lastFrame != frame_) {
                candidates.emplace_back(entry.lastFrame, key);
            }
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [frame, key] : candidates) {
            // Goes down to three quarters, so a cache near its limit is not sorted and trimmed on
            // each frame: over a budget of 64 MB it stops at 48.
            if (cacheBytes_ <= cacheBudget_ * 3 / 4) {
                break;
            }
            auto found = cache_.find(key);
            if (found->second.transient) {
                --transientCount_;
            }
            cacheBytes_ -= found->second.bytes();
            if (found->second.texture) {
                SDL_DestroyTexture(found->second.texture);
            }
            cache_.erase(found);
        }
    }
    releaseUnusedPictures();
    ++frame_;
}

void SdlCanvas::releaseUnusedPictures() {
    // A screen that faded in as one picture would otherwise keep a screenful two or three times over once
    // it rests: the group's picture, its read-back pixels and textures of the art drawn inside it. Made
    // again when next needed, which costs far less than the drawing they serve.
    std::size_t released = 0;
    for (auto* pool : {&targetPool_, &streamingPool_}) {
        // A lastFrame of 0 marks a texture a group still holds, which must survive whatever its
        // age.
        std::erase_if(*pool, [&](const CacheEntry& entry) {
            if (entry.lastFrame == frame_ || entry.lastFrame == 0) {
                return false;
            }
            SDL_DestroyTexture(entry.texture);
            released += entry.copyBytes();
            return true;
        });
    }
    if (readBackFrame_ != frame_ && readBack_.capacity() > 0) {
        released += readBack_.capacity() * sizeof(std::uint32_t);
        // Swapped with an empty vector because clear would keep the memory.
        std::vector<std::uint32_t>().swap(readBack_);
    }
    // Walks only entries known to hold both texture and pixels. Those that have since gone, or
    // lost either of the two, merely leave the list.
    std::erase_if(texturedBesidePixels_, [&](const CacheKey& key) {
        const auto found = cache_.find(key);
        if (found == cache_.end() || !found->second.texture || !found->second.pixels) {
            return true;
        }
        CacheEntry& entry = found->second;
        // Judged by the texture's own stamp, not lastFrame: a picture may be blended directly from
        // its pixels on each frame while its texture lies idle.
        if (entry.textureFrame == frame_) {
            return false;
        }
        // Only the texture goes. The pixels stay, so textureOf can make it again and add the entry
        // back to the list.
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
        cacheBytes_ -= entry.copyBytes();
        released += entry.copyBytes();
        return true;
    });
    // Small releases are not worth the call; it waits for a mebibyte in one frame.
    if (released >= (1u << 20)) {
        platform::returnFreedMemory();
    }
}

std::size_t SdlCanvas::heldPictureBytes() const {
    // Counted by capacity, since that is what the buffer occupies even after a smaller group used
    // it.
    std::size_t bytes = cacheBytes_ + readBack_.capacity() * sizeof(std::uint32_t);
    for (const auto* pool : {&targetPool_, &streamingPool_}) {
        for (const auto& entry : *pool) {
            bytes += entry.copyBytes();
        }
    }
    return bytes;
}

// The lengths of the transformed unit vectors, which a rotation leaves alone: scale 2 turned by a
// quarter has a = 0 and b = 2, still 2 pixels a point.
Size SdlCanvas::pixelsPerPoint() const {
    const auto& t = state_.transform;
    return {std::hypot(t.a, t.b), std::hypot(t.c, t.d)};
}

// Touches no renderer state: applyClip compares clips at the next draw, so saving and restoring
// cost no SDL call.
void SdlCanvas::save() {
    stack_.push_back(state_);
}

void SdlCanvas::restore() {
    // One restore too many is ignored and the current state stays.
    if (stack_.empty()) {
        return;
    }
    state_ = stack_.back();
    stack_.pop_back();
}

void SdlCanvas::concatenate(const AffineTransform& transform) {
    // The new transform acts on points before the current one does, so nested transforms read from
    // the innermost outwards.
    state_.transform = transform.concatenating(state_.transform);
}

// A clip can only shrink; restore is the way back to a wider one. It is kept as an upright device
// rectangle, also under a rotation. Clips that do not meet leave the right edge at or before the
// left, which deviceRectVisible reads as nothing visible.
void SdlCanvas::clip(const Rect& rect) {
    const Rect device = deviceRect(rect);
    state_.clipX0 = std::max(state_.clipX0, device.minX());
    state_.clipY0 = std::max(state_.clipY0, device.minY());
    state_.clipX1 = std::min(state_.clipX1, device.maxX());
    state_.clipY1 = std::min(state_.clipY1, device.maxY());
}

void SdlCanvas::multiplyAlpha(double alpha) {
    state_.alpha *= std::clamp(alpha, 0.0, 1.0);
}

// Also true when the current alpha is zero, so callers need no separate test for that.
bool SdlCanvas::isClippedOut(const Rect& rect) const {
    return state_.alpha <= 0 || !deviceRectVisible(deviceRect(rect));
}

// Grows the rectangle outwards to whole pixels and maps it back to points. At scale 2 a span from
// 0.3 to 1.2 covers pixels 0.6 to 2.4, is widened to 0 to 3 and comes back as 0 to 1.5. There is
// no answer under a rotation or a transform without an inverse.
std::optional<Rect> SdlCanvas::pixelAligned(const Rect& rect) const {
    const auto inverse = state_.transform.inverted();
    if (!axisAligned() || !inverse) {
        return std::nullopt;
    }
    const Rect device = deviceRect(rect);
    const double x0 = std::floor(device.minX()), y0 = std::floor(device.minY());
    return inverse->apply(Rect::make(x0, y0, std::ceil(device.maxX()) - x0, std::ceil(device.maxY()) - y0));
}

// Mirrored and half-turned transforms pass too, as only b and c are looked at; callers that need
// an upright picture also test the signs of a and d.
bool SdlCanvas::axisAligned() const {
    return std::abs(state_.transform.b) < epsilon && std::abs(state_.transform.c) < epsilon;
}

Rect SdlCanvas::deviceRect(const Rect& rect) const {
    // Standardised first, so a negative width or height still gives ordered edges.
    return state_.transform.apply(rect.standardized());
}

bool SdlCanvas::deviceRectVisible(const Rect& device) const {
    // The comparisons are strict: a rectangle that only touches the clip's edge is not visible.
    return state_.clipX1 > state_.clipX0 && state_.clipY1 > state_.clipY0 && device.maxX() > state_.clipX0 &&
           device.minX() < state_.clipX1 && device.maxY() > state_.clipY0 && device.minY() < state_.clipY1;
}

// Rounds the clip outwards, so pixels it covers in part are still drawn: 10.4 to 20.2 becomes 10
// to 21. The direct paths round the same way, so both kinds of drawing end at the same pixel.
void SdlCanvas::applyClip() {
    const double wanted[4] = {std::floor(state_.clipX0), std::floor(state_.clipY0), std::ceil(state_.clipX1),
                              std::ceil(state_.clipY1)};
    // Saves the SDL call when nothing changed. This relies on clipApplied_ being reset wherever
    // the renderer's clip or target is changed by other means.
    if (clipApplied_ && std::equal(wanted, wanted + 4, appliedClip_)) {
        return;
    }
    std::copy(wanted, wanted + 4, appliedClip_);
    clipApplied_ = true;
    // An empty clip can come out with a negative size, which is held at zero.
    SDL_Rect rect{static_cast<int>(wanted[0]), static_cast<int>(wanted[1]),
                  std::max(0, static_cast<int>(wanted[2] - wanted[0])),
                  std::max(0, static_cast<int>(wanted[3] - wanted[1]))};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Takes device pixels, not points, and multiplies in the current alpha. Empty and reversed spans
// are skipped, so callers may pass bands that vanish on small shapes.
void SdlCanvas::fillDeviceRect(double x0, double y0, double x1, double y1, const Color& color) {
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    const std::uint32_t alpha = byte(color.alpha * state_.alpha);
    if (alpha == 0) {
        return;
    }
    // Inside a group the pixels belong in the group's texture, which only the renderer can draw
    // to.
    if (direct_ && groups_.empty()) {
        fillDirect(x0, y0, x1, y1, color, alpha);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, byte(color.red), byte(color.green), byte(color.blue),
                           static_cast<Uint8>(alpha));
    const SDL_FRect rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                         static_cast<float>(y1 - y0)};
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlCanvas::fillDirect(double fx0, double fy0, double fx1, double fy1, const Color& color,
                           std::uint32_t alpha) {
    // The same pixels the renderer would fill: edges rounded to whole pixels, inside the clip.
    const int x0 =
        std::max({static_cast<int>(std::lround(fx0)), static_cast<int>(std::floor(state_.clipX0)), 0});
    const int y0 =
        std::max({static_cast<int>(std::lround(fy0)), static_cast<int>(std::floor(state_.clipY0)), 0});
    const int x1 = std::min(
        {static_cast<int>(std::lround(fx1)), static_cast<int>(std::ceil(state_.clipX1)), direct_->w});
    const int y1 = std::min(
        {static_cast<int>(std::lround(fy1)), static_cast<int>(std::ceil(state_.clipY1)), direct_->h});
    // The clip and the surface's own bounds were both applied above, because raw writes have
    // neither to hold them back.
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    // Drawing still queued in the renderer was asked for earlier, so it must reach the surface
    // before these pixels do.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(direct_) && SDL_LockSurface(direct_) != 0) {
        return;
    }
    const std::uint32_t r = byte(color.red), g = byte(color.green), b = byte(color.blue);
    const std::uint32_t solid = 0xFF000000u | (r << 16) | (g << 8) | b;
    // Stretches 0…255 to 0…256, so that a shift by 8 can stand in for a division by 255: 255
    // becomes 256 and 128 becomes 129. The two weights add up to exactly 256.
    const std::uint32_t sa = alpha + (alpha >> 7), da = 256 - sa;
    // Red and blue share one word with eight spare bits above each. Since the weights add up to
    // 256, neither channel's sum can carry into the other.
    const std::uint32_t rb = ((r << 16) | b) * sa, gg = (g << 8) * sa;
    for (int row = y0; row < y1; ++row) {
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<char*>(direct_->pixels) +
                                                   static_cast<std::size_t>(row) * direct_->pitch);
        if (alpha == 255) {
            std::fill(d + x0, d + x1, solid);
            continue;
        }
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t q = d[x];
            // With alpha 128, a channel of 255 over 0 gives 255 × 129 >> 8 = 128, and 255 over 255
            // stays 255.
            const std::uint32_t outRb = ((rb + (q & 0x00FF00FFu) * da) >> 8) & 0x00FF00FFu;
            const std::uint32_t outG = ((gg + (q & 0x0000FF00u) * da) >> 8) & 0x0000FF00u;
            const std::uint32_t outA = std::min<std::uint32_t>(255, alpha + (((q >> 24) * da) >> 8));
            d[x] = (outA << 24) | outRb | outG;
        }
    }
    if (SDL_MUSTLOCK(direct_)) {
        SDL_UnlockSurface(direct_);
    }
}

// Cuts the shape into a fan of triangles from its first point, so it must be convex; five points
// give three triangles. The caller applies the clip first.
void SdlCanvas::fillPolygon(const std::vector<Point>& points, const Color& color) {
    if (points.size() < 3) {
        return;
    }
    const SDL_Color c{byte(color.red), byte(color.green), byte(color.blue), byte(color.alpha * state_.alpha)};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    for (const auto& p : points) {
        const Point d = state_.transform.apply(p);
        vertices.push_back({{static_cast<float>(d.x), static_cast<float>(d.y)}, c, {0, 0}});
    }
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlCanvas::fillRect(const Rect& rect, const Color& color) {
    if (color.alpha <= 0 || isClippedOut(rect)) {
        return;
    }
    applyClip();
    // Both edges are rounded rather than the size, so neighbours sharing an edge at 10.4 both put
    // it at 10, with neither gap nor overlap.
    if (axisAligned()) {
        const Rect d = deviceRect(rect);
        fillDeviceRect(std::round(d.minX()), std::round(d.minY()), std::round(d.maxX()), std::round(d.maxY()),
                       color);
        return;
    }
    const Rect r = rect.standardized();
    fillPolygon({{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}},
                color);
}

// Gives the four corner masks for a radius and border width in pixels, from the cache where
// possible; a width of 0 means filled. All are null when there is no corner to draw.
std::array<SdlCanvas::CacheEntry*, 4> SdlCanvas::cornerMasks(double radius, double width) {
    std::array<CacheEntry*, 4> masks{};
    // The box must hold the border as well as the arc, whichever reaches further in.
    const int box = static_cast<int>(std::ceil(std::max(radius, width)));
    if (box <= 0) {
        return masks;
    }
    // Quantised to quarter pixels so animated sizes do not fill the cache.
    const auto r = static_cast<std::uint64_t>(std::lround(radius * 4));
    const auto w = static_cast<std::uint64_t>(std::lround(width * 4));
    for (int corner = 0; corner < 4; ++corner) {
        const CacheKey key{mix(0xC0u, (r << 32) | w), box, box, cornerBase + corner};
        masks[corner] = texture(key);
        if (!masks[corner]) {
            // The mask is drawn from the quantised values, so that it matches its key: a radius of
            // 7.3 is stored as 29 and drawn as 7.25.
            masks[corner] = store(key, cornerBitmap(box, r / 4.0, w / 4.0, corner));
        }
    }
    return masks;
}

void SdlCanvas::drawCorners(const std::array<CacheEntry*, 4>& masks, double x0, double y0, double x1,
                            double y1, const Color& color) {
    for (int corner = 0; corner < 4; ++corner) {
        CacheEntry* mask = masks[corner];
        if (!mask) {
            continue;
        }
        // Masks are square, so one side serves for both directions.
        const double c = mask->width;
        const double x = (corner & 1) ? x1 - c : x0;
        const double y = (corner & 2) ? y1 - c : y0;
        drawTextureDevice(*mask, Rect::make(0, 0, c, c), Rect::make(x, y, c, c), color);
    }
}

// Built from solid bands and four corner masks. Under a rotation it becomes a polygon instead,
// since the bands and masks are upright.
void SdlCanvas::fillRoundedRect(const Rect& rect, double radius, const Color& color) {
    if (radius <= 0) {
        fillRect(rect, color);
        return;
    }
    if (color.alpha <= 0 || isClippedOut(rect)) {
        return;
    }
    applyClip();
    const Rect r = rect.standardized();
    // A radius beyond half the shorter side would make opposite arcs cross.
    const double limited = std::min({radius, r.width() / 2, r.height() / 2});
    if (!axisAligned()) {
        fillPolygon(roundedOutline(r, limited), color);
        return;
    }
    const Rect d = deviceRect(r);
    const double x0 = std::round(d.minX()), y0 = std::round(d.minY()), x1 = std::round(d.maxX()),
                 y1 = std::round(d.maxY());
    const Size ppp = pixelsPerPoint();
    // Limited once more in pixels, because rounding the edges may have made the shape a little
    // smaller.
    const double rPixels =
        std::min({limited * std::min(ppp.width, ppp.height), (x1 - x0) / 2, (y1 - y0) / 2});
    // An arc under half a pixel would hardly show, so the shape is filled as a plain rectangle.
    const auto masks = rPixels >= 0.5 ? cornerMasks(rPixels, 0) : std::array<CacheEntry*, 4>{};
    if (!masks[0]) {
        fillDeviceRect(x0, y0, x1, y1, color);
        return;
    }
    const double c = masks[0]->width;
    // The middle band has the full height and the side bands only the stretch between corners, so
    // translucent colours are not laid down twice. For 100 × 40 with 8-pixel corners that is 84 ×
    // 40 in the middle and 8 × 24 at each side.
    fillDeviceRect(x0 + c, y0, x1 - c, y1, color);
    fillDeviceRect(x0, y0 + c, x0 + c, y1 - c, color);
    fillDeviceRect(x1 - c, y0 + c, x1, y1 - c, color);
    drawCorners(masks, x0, y0, x1, y1, color);
}

// Goes clockwise from the top of the top-right corner with nine points an arc, 36 in all; the
// straight sides arise from joining one arc's end to the next one's start. The outline is convex,
// as fillPolygon needs.
std::vector<Point> SdlCanvas::roundedOutline(const Rect& r, double radius) {
    std::vector<Point> points;
    constexpr int steps = 8;
    const Point centres[4] = {{r.maxX() - radius, r.minY() + radius},
                              {r.maxX() - radius, r.maxY() - radius},
                              {r.minX() + radius, r.maxY() - radius},
                              {r.minX() + radius, r.minY() + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= steps; ++s) {
            const double angle =
                -std::numbers::pi / 2 + (corner + static_cast<double>(s) / steps) * std::numbers::pi / 2;
            points.push_back(
                {centres[corner].x + radius * std::cos(angle), centres[corner].y + radius * std::sin(angle)});
        }
    }
    return points;
}

// The border lies wholly inside the rectangle's edges.
void SdlCanvas::strokeRoundedRect(const Rect& rect, double radius, double width, const Color& color) {
    if (width <= 0 || color.alpha <= 0 || isClippedOut(rect)) {
        return;
    }
    applyClip();
    const Rect r = rect.standardized();
    const double limited = std::max(0.0, std::min({radius, r.width() / 2, r.height() / 2}));
    if (!axisAligned()) {
        // Four bands; the rim of rotated rounded corners is left square.
        const double w = std::min({width, r.width() / 2, r.height() / 2});
        const auto band = [&](double x, double y, double bw, double bh) {
            fillPolygon({{x, y}, {x + bw, y}, {x + bw, y + bh}, {x, y + bh}}, color);
        };
        // The upper and lower bands take the full width and the other two fit between them, so no
        // corner is painted twice.
        band(r.minX(), r.minY(), r.width(), w);
        band(r.minX(), r.maxY() - w, r.width(), w);
        band(r.minX(), r.minY() + w, w, r.height() - 2 * w);
        band(r.maxX() - w, r.minY() + w, w, r.height() - 2 * w);
        return;
    }
    const Rect d = deviceRect(r);
    const double x0 = std::round(d.minX()), y0 = std::round(d.minY()), x1 = std::round(d.maxX()),
                 y1 = std::round(d.maxY());
    const Size ppp = pixelsPerPoint();
    const double scale = std::min(ppp.width, ppp.height);
    // A whole number of pixels, so the rim is even all round, and at least one, so a thin line
    // does not vanish: a width of 0.3 pixels is drawn as 1.
    const double w = std::max(1.0, std::round(std::min({width * scale, (x1 - x0) / 2, (y1 - y0) / 2})));
    const double rPixels = std::min({limited * scale, (x1 - x0) / 2, (y1 - y0) / 2});
    // Masks are made for a radius of zero too: the box is then as wide as the border and fully
    // covered, which gives square corners.
    const auto masks = cornerMasks(std::max(rPixels, 0.0), w);
    const double c = masks[0] ? masks[0]->width : w;
    // Four straight pieces between the corners; c is how far each corner mask reaches along the
    // side.
    fillDeviceRect(x0 + c, y0, x1 - c, y0 + w, color);
    fillDeviceRect(x0 + c, y1 - w, x1 - c, y1, color);
    fillDeviceRect(x0, y0 + c, x0 + w, y1 - c, color);
    fillDeviceRect(x1 - w, y0 + c, x1, y1 - c, color);
    if (masks[0]) {
        drawCorners(masks, x0, y0, x1, y1, color);
    }
}

// Draws a soft shadow shape from one blurred white mask, tinted with the colour when copied.
void SdlCanvas::fillBlurredRoundedRect(const Rect& rect, double radius, double blur, const Color& color) {
    if (color.alpha <= 0) {
        return;
    }
    const Rect r = rect.standardized();
    const Size ppp = pixelsPerPoint();
    const double scale = std::min(ppp.width, ppp.height);
    // Whole pixels keep the number of cached blurs small. A blur under one pixel, or any blur
    // under a rotation, falls back to the sharp shape.
    const double blurPixels = std::round(blur * scale);
    if (blurPixels < 1 || !axisAligned()) {
        fillRoundedRect(r, radius, color);
        return;
    }
    // The shadow spills past the rectangle, so it may be in view when the rectangle itself is not.
    const Rect grown = r.insetBy(-blur, -blur);
    if (isClippedOut(grown)) {
        return;
    }
    applyClip();
    const Rect d = deviceRect(r);
    const double rPixels =
        std::round(std::max(0.0, std::min({radius * scale, d.width() / 2, d.height() / 2})));
    // A rounded rectangle, blurred. A large one is drawn as nine slices of a small blurred square whose
    // middle row and column stretch; one no larger than that square is blurred at its own size.
    const int core = static_cast<int>(2 * (rPixels + 2 * blurPixels)) + 1;
    // For a radius of 8 and a blur of 4, core is 2 × (8 + 8) + 1 = 33. It is odd, which leaves a
    // single middle row and column to stretch.
    const int width = static_cast<int>(std::round(d.maxX()) - std::round(d.minX()));
    const int height = static_cast<int>(std::round(d.maxY()) - std::round(d.minY()));
    const bool whole = width <= core || height <= core;
    const int shapeWidth = whole ? width : core, shapeHeight = whole ? height : core;
    if (shapeWidth <= 0 || shapeHeight <= 0) {
        return;
    }
    // Larger rectangles with equal radius and blur all ask for the same core-sized square, so they
    // share one entry.
    const CacheKey key{
        mix(0xB1u, (static_cast<std::uint64_t>(rPixels) << 32) | static_cast<std::uint64_t>(blurPixels)),
        shapeWidth, shapeHeight, blurredRoundRect};
    CacheEntry* entry = texture(key);
    if (!entry) {
        Bitmap shape(shapeWidth, shapeHeight);
        const auto corner = cornerBitmap(std::max(1, static_cast<int>(rPixels)), rPixels, 0, 0);
        for (int y = 0; y < shapeHeight; ++y) {
            for (int x = 0; x < shapeWidth; ++x) {
                // Folds each pixel onto the top-left quarter, so one corner mask serves all four:
                // in a shape 33 wide, column 32 reads the mask's column 0.
                const int cx = x < shapeWidth / 2 ? x : shapeWidth - 1 - x;
                const int cy = y < shapeHeight / 2 ? y : shapeHeight - 1 - y;
                std::uint32_t value = 0xFFFFFFFFu;
                if (rPixels >= 1 && cx < corner.width() && cy < corner.height()) {
                    value = corner.argb(cx, cy);
                }
                shape.setArgb(x, y, value);
            }
        }
        entry = store(key, shape.blurredMask(blurPixels));
    }
    if (!entry) {
        return;
    }
    // The blurred mask is larger than the shape by the blur's margin; half the difference lies on
    // each side and is taken off the position.
    const double pad = (entry->width - shapeWidth) / 2.0;
    const double x0 = std::round(d.minX()) - pad, y0 = std::round(d.minY()) - pad;
    if (whole) {
        drawTextureDevice(*entry, Rect::make(0, 0, entry->width, entry->height),
                          Rect::make(x0, y0, entry->width, entry->height), color);
        return;
    }
    const double x1 = std::round(d.maxX()) + pad, y1 = std::round(d.maxY()) + pad;
    // Everything on one side of the middle column. An entry 49 wide has caps of 24, with column 24
    // alone between them.
    const double cap = entry->width / 2.0 - 0.5;
    // The square mask is cut at the same places in both directions, so these offsets serve for
    // rows as well.
    const double sx[4] = {0, cap, cap + 1, static_cast<double>(entry->width)};
    const double dx[4] = {x0, x0 + cap, x1 - cap, x1};
    const double dy[4] = {y0, y0 + cap, y1 - cap, y1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (dx[col + 1] <= dx[col] || dy[row + 1] <= dy[row]) {
                continue;
            }
            drawTextureDevice(
                *entry, Rect::make(sx[col], sx[row], sx[col + 1] - sx[col], sx[row + 1] - sx[row]),
                Rect::make(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]), color);
        }
    }
}

// Looks an entry up and stamps it as used, which protects it from eviction in this frame. The
// entry may hold pixels without a texture yet; textureOf supplies one.
SdlCanvas::CacheEntry* SdlCanvas::texture(const CacheKey& key) {
    auto found = cache_.find(key);
    if (found == cache_.end()) {
        return nullptr;
    }
    found->second.lastFrame = frame_;
    return &found->second;
}

SdlCanvas::CacheEntry* SdlCanvas::store(const CacheKey& key, Bitmap&& bitmap, double originX, double originY,
                                        bool transient) {
    // Moves the bitmap into shared ownership without copying its pixels.
    return store(key, std::make_shared<const Bitmap>(std::move(bitmap)), originX, originY, transient);
}

// Puts a bitmap in the cache under the key, replacing what was there, and returns the entry, or
// null for an empty bitmap or when a texture it needs cannot be made.
SdlCanvas::CacheEntry* SdlCanvas::store(const CacheKey& key, std::shared_ptr<const Bitmap> bitmap,
                                        double originX, double originY, bool transient) {
    if (!bitmap || bitmap->isEmpty()) {
        return nullptr;
    }
    auto& entry = cache_[key];
    // The old entry's bytes and texture must be settled before the assignment below overwrites the
    // only record of them.
    if (entry.texture || entry.pixels) {
        if (entry.transient) {
            --transientCount_;
        }
        cacheBytes_ -= entry.bytes();
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    entry = {nullptr, bitmap->width(), bitmap->height(), originX, originY, frame_, false,
             {},      bitmap,          transient,        0,       key};
    if (transient) {
        ++transientCount_;
    }
    // Drawing straight into a software surface needs only the pixels; a texture is made when the renderer
    // must draw them (turned, scaled, in a group), so most pictures are held once instead of twice.
    if (!direct_ || transient) {
        // textureOf adds the texture's bytes to cacheBytes_ itself; the pixels are counted
        // separately below, and only if they are kept.
        if (!textureOf(entry)) {
            cache_.erase(key);
            return nullptr;
        }
        if (!direct_) {
            // Without a direct target nothing reads the pixels after the upload. Whether they are
            // opaque was noted while the texture was made.
            entry.pixels.reset();
        }
    }
    if (entry.pixels) {
        cacheBytes_ += entry.pixels->byteSize();
    }
    return &entry;
}

// Returns the entry's texture, making it from the pixels on first need. Null means that it could
// not be made, or that the entry has neither.
SDL_Texture* SdlCanvas::textureOf(CacheEntry& entry) {
    // Stamped on each request, so that releaseUnusedPictures can tell a texture in use from an
    // idle one.
    entry.textureFrame = frame_;
    if (entry.texture || !entry.pixels) {
        return entry.texture;
    }
    SDL_Texture* created = nullptr;
    // Playing animations replace their pictures constantly, so one left over by endFrame is
    // overwritten when its size fits exactly.
    if (entry.transient) {
        for (auto it = spareTransient_.begin(); it != spareTransient_.end(); ++it) {
            int width = 0, height = 0;
            SDL_QueryTexture(*it, nullptr, nullptr, &width, &height);
            if (width == entry.width && height == entry.height) {
                created = *it;
                spareTransient_.erase(it);
                break;
            }
        }
    }
    if (!created) {
        created = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    entry.width, entry.height);
    }
    if (!created) {
        return nullptr;
    }
    SDL_UpdateTexture(created, nullptr, entry.pixels->data(), entry.pixels->pitch());
    entry.opaque = isOpaque(*entry.pixels);
    SDL_SetTextureBlendMode(created, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(created, SDL_ScaleModeLinear);
    cacheBytes_ += entry.copyBytes();
    entry.texture = created;
    // Such an entry now holds its picture twice; listing it lets the texture go once a frame
    // passes without it.
    if (direct_ && !entry.transient) {
        texturedBesidePixels_.push_back(entry.key);
    }
    return created;
}

// Draws part of an entry upright, the source in its own pixels and the destination in device
// pixels. Unscaled and untinted pictures are blended directly if possible; the rest goes to the
// renderer. The caller has applied the clip.
void SdlCanvas::drawTextureDevice(CacheEntry& entry, const Rect& sourcePixels, const Rect& device,
                                  const Color& modulate) {
    if (!deviceRectVisible(device)) {
        return;
    }
    const Uint8 alpha = byte(modulate.alpha * state_.alpha);
    if (alpha == 0) {
        return;
    }
    const SDL_Rect src{static_cast<int>(std::lround(sourcePixels.origin.x)),
                       static_cast<int>(std::lround(sourcePixels.origin.y)),
                       static_cast<int>(std::lround(sourcePixels.size.width)),
                       static_cast<int>(std::lround(sourcePixels.size.height))};
    double x = device.origin.x, y = device.origin.y, w = device.size.width, h = device.size.height;
    // A whole raster made for this rectangle was rounded to whole pixels: within a pixel of it is still one
    // texel per pixel (a full-screen picture would otherwise go through the renderer's scaling every frame).
    // Slices keep the exact test, so neighbouring slices still meet.
    const bool wholeRaster = src.x == 0 && src.y == 0 && src.w == entry.width && src.h == entry.height;
    const double tolerance = wholeRaster ? 1 : 0.01;
    // A destination 100.6 wide with a raster of 101 is drawn at 101, pixel for pixel, while a
    // slice must agree to a hundredth to count as unscaled.
    if (std::abs(w - src.w) < tolerance && std::abs(h - src.h) < tolerance) {
        // One texel per pixel: land on whole pixels so text and icons stay crisp.
        x = std::round(x);
        y = std::round(y);
        w = src.w;
        h = src.h;
    } else {
        // Whole-pixel edges, so slices drawn side by side meet without seams.
        const double x1 = std::round(x + w), y1 = std::round(y + h);
        x = std::round(x);
        y = std::round(y);
        w = x1 - x;
        h = y1 - y;
        if (w <= 0 || h <= 0) {
            return;
        }
    }
    // blendDirect knows alpha but no colour, so a tinted picture goes through the renderer, as
    // does one that blendDirect turns down.
    if (w == src.w && h == src.h && modulate.red >= 1 && modulate.green >= 1 && modulate.blue >= 1 &&
        blendDirect(entry, src.x, src.y, static_cast<int>(x), static_cast<int>(y), src.w, src.h, alpha)) {
        return;
    }
    SDL_Texture* texture = textureOf(entry);
    if (!texture) {
        return;
    }
    SDL_SetTextureColorMod(texture, byte(modulate.red), byte(modulate.green), byte(modulate.blue));
    SDL_SetTextureAlphaMod(texture, alpha);
    // Opaque pixels at full alpha are copied: blending them would change nothing and cost far more.
    SDL_SetTextureBlendMode(texture, entry.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                        static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
}

// Blends the pixels in readBack_ onto the surface. It runs after leaveGroup, so the clip and alpha
// used here are those outside the group.
void SdlCanvas::compositeDirect(const Group& group) {
    const std::uint32_t alpha = byte(group.alpha * state_.alpha);
    const int x0 = std::max({group.x, static_cast<int>(std::floor(state_.clipX0)), 0});
    const int y0 = std::max({group.y, static_cast<int>(std::floor(state_.clipY0)), 0});
    const int x1 = std::min({group.x + group.width, static_cast<int>(std::ceil(state_.clipX1)), direct_->w});
    const int y1 = std::min({group.y + group.height, static_cast<int>(std::ceil(state_.clipY1)), direct_->h});
    if (x1 <= x0 || y1 <= y0 || alpha == 0) {
        return;
    }
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(direct_) && SDL_LockSurface(direct_) != 0) {
        return;
    }
    // The group's picture is premultiplied: out = src × g + dst × (1 − a × g).
    const std::uint32_t g = alpha + (alpha >> 7);
    for (int row = y0; row < y1; ++row) {
        // Skips the rows and columns of the group that the clip cut off above and to the left.
        const std::uint32_t* s =
            readBack_.data() + static_cast<std::size_t>(row - group.y) * group.width + (x0 - group.x);
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<char*>(direct_->pixels) +
                                                   static_cast<std::size_t>(row) * direct_->pitch) +
                  x0;
        for (int i = 0; i < x1 - x0; ++i) {
            const std::uint32_t p = s[i];
            // A clear pixel leaves the screen as it is; groups are often mostly clear.
            if ((p >> 24) == 0) {
                continue;
            }
            const std::uint32_t q = d[i];
            // A solid pixel in a group faded to alpha 128 has g = 129 and a = 255 × 129 >> 8 =
            // 128, which leaves a weight of 127 for the screen.
            const std::uint32_t a = ((p >> 24) * g) >> 8;
            const std::uint32_t da = 256 - (a + (a >> 7));
            const auto channel = [&](int shift) {
                const std::uint32_t v =
                    ((((p >> shift) & 0xFF) * g) >> 8) + ((((q >> shift) & 0xFF) * da) >> 8);
                // Held at 255 so that a sum too large for its channel cannot spill into the next
                // one.
                return std::min<std::uint32_t>(v, 255) << shift;
            };
            const std::uint32_t outA = std::min<std::uint32_t>(255, a + (((q >> 24) * da) >> 8));
            d[i] = (outA << 24) | channel(16) | channel(8) | channel(0);
        }
    }
    if (SDL_MUSTLOCK(direct_)) {
        SDL_UnlockSurface(direct_);
    }
}

// The surface is borrowed. Only 32-bit layouts with red, green and blue at bits 16, 8 and 0 are
// taken, as the blending loops rely on those shifts; any other surface leaves the canvas drawing
// through the renderer.
void SdlCanvas::setDirectTarget(SDL_Surface* surface) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
        surface->format->format != SDL_PIXELFORMAT_RGB888) {
        surface = nullptr;
    }
    direct_ = surface;
}

// Copies pixels unscaled onto the surface. True means that nothing is left to do, also when the
// clip hides it all; false asks the caller to draw through the renderer.
bool SdlCanvas::blendDirect(CacheEntry& entry, int srcX, int srcY, int x, int y, int w, int h,
                            std::uint32_t alpha) {
    // Only into the screen itself (not a group's picture), from pixels kept in memory.
    if (!direct_ || !groups_.empty() || !entry.pixels || srcX < 0 || srcY < 0 || srcX + w > entry.width ||
        srcY + h > entry.height) {
        return false;
    }
    const int x0 = std::max({x, static_cast<int>(std::floor(state_.clipX0)), 0});
    const int y0 = std::max({y, static_cast<int>(std::floor(state_.clipY0)), 0});
    const int x1 = std::min({x + w, static_cast<int>(std::ceil(state_.clipX1)), direct_->w});
    const int y1 = std::min({y + h, static_cast<int>(std::ceil(state_.clipY1)), direct_->h});
    if (x1 <= x0 || y1 <= y0) {
        return true;
    }
    // What the renderer has queued lands first.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(direct_) && SDL_LockSurface(direct_) != 0) {
        return false;
    }
    const Bitmap& pixels = *entry.pixels;
    const int n = x1 - x0;
    // One mark a row, found on first need: 0 not yet looked at, 1 all opaque, 2 not.
    if (entry.opaqueRows.empty()) {
        entry.opaqueRows.assign(static_cast<std::size_t>(pixels.height()), 0);
    }
    for (int row = y0; row < y1; ++row) {
        const std::size_t sourceRow = static_cast<std::size_t>(srcY + row - y);
        const std::uint32_t* line = pixels.data() + sourceRow * pixels.width();
        std::uint8_t& opaqueRow = entry.opaqueRows[sourceRow];
        // The whole row is examined even if only part of it is drawn, so the answer holds for
        // later draws with another clip.
        if (alpha == 255 && opaqueRow == 0) {
            opaqueRow = allOpaque(line, static_cast<std::size_t>(pixels.width())) ? 1 : 2;
        }
        const bool copy = alpha == 255 && opaqueRow == 1;
        // When the clip cuts into the left side, reading starts that many pixels further into the
        // row.
        const std::uint32_t* s = line + (srcX + x0 - x);
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<char*>(direct_->pixels) +
                                                   static_cast<std::size_t>(row) * direct_->pitch) +
                  x0;
        if (copy) {
            std::copy(s, s + n, d);
            continue;
        }
        // Straight alpha over the screen: out = src × a + dst × (1 − a). Red and blue go through one
        // multiplication together; clear and solid pixels skip the arithmetic.
        for (int i = 0; i < n; ++i) {
            const std::uint32_t p = s[i];
            std::uint32_t a = p >> 24;
            if (alpha != 255) {
                // Divides by 255 with rounding and without a division: 255 under alpha 128 gives
                // 128.
                a = (a * alpha * 257 + 32768) >> 16;
            }
            if (a == 0) {
                continue;
            }
            // Only a solid pixel drawn at full alpha gets here, as the product above stays below
            // 255 otherwise; so the source pixel can be stored with its own alpha.
            if (a == 255) {
                d[i] = p;
                continue;
            }
            const std::uint32_t q = d[i];
            // The same stretch to 0…256 as in fillDirect, so the two weights add up to 256 and the
            // paired channels cannot overflow.
            const std::uint32_t sa = a + (a >> 7), da = 256 - sa;
            const std::uint32_t rb = (((p & 0x00FF00FFu) * sa + (q & 0x00FF00FFu) * da) >> 8) & 0x00FF00FFu;
            const std::uint32_t g = (((p & 0x0000FF00u) * sa + (q & 0x0000FF00u) * da) >> 8) & 0x0000FF00u;
            const std::uint32_t outA = a + (((q >> 24) * da) >> 8);
            d[i] = (std::min<std::uint32_t>(outA, 255) << 24) | rb | g;
        }
    }
    if (SDL_MUSTLOCK(direct_)) {
        SDL_UnlockSurface(direct_);
    }
    return true;
}

// Chooses the cheapest way the transform allows: an upright copy, a turned copy for rotation with
// scaling, or two triangles for mirrored and skewed pictures.
void SdlCanvas::drawTexture(CacheEntry& entry, const Rect& sourcePixels, const Rect& dest,
                            const Color& modulate) {
    const auto& t = state_.transform;
    if (axisAligned() && t.a > 0 && t.d > 0) {
        drawTextureDevice(entry, sourcePixels, deviceRect(dest), modulate);
        return;
    }
    const Rect device = deviceRect(dest);
    if (!deviceRectVisible(device)) {
        return;
    }
    SDL_Texture* texture = textureOf(entry);
    if (!texture) {
        return;
    }
    SDL_SetTextureColorMod(texture, byte(modulate.red), byte(modulate.green), byte(modulate.blue));
    SDL_SetTextureAlphaMod(texture, byte(modulate.alpha * state_.alpha));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const Rect d = dest.standardized();
    const double determinant = t.a * t.d - t.b * t.c;
    // The images of the two axes are at right angles if their dot product is next to nothing
    // beside their lengths. A positive determinant then rules out mirroring, which a rotation
    // alone cannot express.
    const bool orthogonal =
        std::abs(t.a * t.c + t.b * t.d) < 1e-6 * (t.a * t.a + t.b * t.b + t.c * t.c + t.d * t.d);
    if (orthogonal && determinant > 0) {
        // Rotation and scale: the renderer turns the texture with filtering.
        const double sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
        const Point centre = t.apply(d.center());
        const SDL_Rect src{static_cast<int>(std::lround(sourcePixels.origin.x)),
                           static_cast<int>(std::lround(sourcePixels.origin.y)),
                           static_cast<int>(std::lround(sourcePixels.size.width)),
                           static_cast<int>(std::lround(sourcePixels.size.height))};
        // SDL takes the rectangle as it is before turning and turns it about its centre, so it is
        // laid around the transformed centre of the destination.
        const double w = d.width() * sx, h = d.height() * sy;
        const SDL_FRect dst{static_cast<float>(centre.x - w / 2), static_cast<float>(centre.y - h / 2),
                            static_cast<float>(w), static_cast<float>(h)};
        // With a = 0 and b = 1 this gives 90 degrees, clockwise on a screen whose y runs down, the
        // way SDL counts too.
        const double degrees = std::atan2(t.b, t.a) * 180.0 / std::numbers::pi;
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, degrees, nullptr, SDL_FLIP_NONE);
        return;
    }
    // Any other affine map: two textured triangles.
    const float u0 = static_cast<float>(sourcePixels.minX() / entry.width);
    // Triangles take texture coordinates from 0 to 1, hence the division by the entry's size.
    const float v0 = static_cast<float>(sourcePixels.minY() / entry.height);
    const float u1 = static_cast<float>(sourcePixels.maxX() / entry.width);
    const float v1 = static_cast<float>(sourcePixels.maxY() / entry.height);
    const SDL_Color white{255, 255, 255, 255};
    const Point corners[4] = {t.apply(Point{d.minX(), d.minY()}), t.apply(Point{d.maxX(), d.minY()}),
                              t.apply(Point{d.maxX(), d.maxY()}), t.apply(Point{d.minX(), d.maxY()})};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = {
            {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)}, white, {us[i], vs[i]}};
    }
    // The corners run clockwise from the top left, so the two triangles share the diagonal from
    // corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

// Draws a source into a rectangle, asking it for pixels only when the cache has none of that size
// and variant. A caller that draws parts passes rasterPixels, so that all of them come from one
// raster.
void SdlCanvas::drawRaster(const RasterSource& source, const Rect& dest, std::optional<Size> rasterPixels,
                           const ImageDrawOptions& options) {
    // A tint replaces the picture's colours and wins over modulate, which only multiplies them.
    const Color tint = options.tint.value_or(options.modulate.value_or(Color::whiteColor()));
    if (tint.alpha <= 0 || isClippedOut(dest)) {
        return;
    }
    applyClip();
    Size pixels;
    if (rasterPixels) {
        pixels = *rasterPixels;
    } else {
        const Size ppp = pixelsPerPoint();
        pixels = {dest.width() * ppp.width, dest.height() * ppp.height};
    }
    // Quarter turns (directions on a board) draw a turned copy: copying costs far less than turning.
    const int quarters = quarterTurns();
    // The tint's colour is left out of the variant: one white mask serves all tints.
    const int variant = quarters       ? turnedBase + quarters * 2 + (options.tint ? 1 : 0)
                        : options.tint ? whiteMask
                                       : plain;
    if (quarters && !rasterPixels) {
        // The raster keeps the source's own orientation: its width runs along the source's x.
        const auto& t = state_.transform;
        pixels = {dest.width() * std::hypot(t.a, t.b), dest.height() * std::hypot(t.c, t.d)};
    }
    const int rw = std::max(1, static_cast<int>(std::lround(pixels.width)));
    const int rh = std::max(1, static_cast<int>(std::lround(pixels.height)));
    const CacheKey key{source.rasterKey(), rw, rh, variant};
    CacheEntry* entry = texture(key);
    if (!entry) {
        auto bitmap = source.rasterize(rw, rh);
        // Nothing is cached for a source that gave no pixels, so it is asked again on the next
        // draw.
        if (!bitmap || bitmap->isEmpty()) {
            return;
        }
        if (options.tint || quarters) {
            Bitmap prepared = options.tint ? bitmap->whitened() : *bitmap;
            if (quarters) {
                prepared = turned(prepared, quarters);
            }
            entry = store(key, std::move(prepared), 0, 0, options.transient);
        } else {
            // The source's own pixels, shared rather than copied.
            entry = store(key, std::move(bitmap), 0, 0, options.transient);
        }
        if (!entry) {
            return;
        }
    }
    const Rect sourcePixels = options.sourcePixels.value_or(Rect::make(0, 0, rw, rh));
    if (quarters) {
        // The cached copy is already turned, so it is drawn upright into the device rectangle, and
        // the part wanted is turned along with it.
        drawTextureDevice(*entry, turnedRect(sourcePixels, quarters, rw, rh), deviceRect(dest), tint);
        return;
    }
    drawTexture(*entry, sourcePixels, dest, tint);
}

// Counts clockwise quarters, 1 to 3, for a transform made of nothing but such a turn and scaling.
// Upright, mirrored and skewed ones give 0 and are drawn in the usual way.
int SdlCanvas::quarterTurns() const {
    const auto& t = state_.transform;
    // Measured against the size of the coefficients, so rounding left over from sines and cosines
    // passes at any scale.
    const double tolerance = 1e-9 * (std::abs(t.a) + std::abs(t.b) + std::abs(t.c) + std::abs(t.d));
    const auto zero = [tolerance](double v) { return std::abs(v) <= tolerance; };
    if (zero(t.a) && zero(t.d) && t.b > 0 && t.c < 0) {
        return 1;
    }
    if (zero(t.b) && zero(t.c) && t.a < 0 && t.d < 0) {
        return 2;
    }
    if (zero(t.a) && zero(t.d) && t.b < 0 && t.c > 0) {
        return 3;
    }
    return 0;
}

// Draws a picture whose corners keep their size while the sides and middle stretch. An upright one
// is composed into a single bitmap for each drawn size; otherwise nine pieces are drawn one by
// one.
void SdlCanvas::drawNineSlice(const RasterSource& source, Size rasterPixels, const EdgeInsets& capPixels,
                              const Rect& dest, const ImageDrawOptions& options) {
    const Color tint = options.tint.value_or(Color::whiteColor());
    if (tint.alpha <= 0 || isClippedOut(dest)) {
        return;
    }
    const int rw = std::max(1, static_cast<int>(std::lround(rasterPixels.width)));
    const int rh = std::max(1, static_cast<int>(std::lround(rasterPixels.height)));
    const auto& t = state_.transform;
    const Rect d = dest.standardized();
    if (!axisAligned() || t.a <= 0 || t.d <= 0) {
        // Turned or mirrored: nine separate pieces, each through the transform.
        const Size ppp = pixelsPerPoint();
        // Caps are given in raster pixels and laid out in points here, so they are divided by the
        // scale.
        const double px = std::max(ppp.width, epsilon), py = std::max(ppp.height, epsilon);
        const double capW = (capPixels.left + capPixels.right) / px,
                     capH = (capPixels.top + capPixels.bottom) / py;
        // Caps too large for the rectangle shrink in proportion: caps of 20 points together in a
        // width of 15 are multiplied by 0.75 and just meet.
        const double fx = capW > d.width() ? d.width() / capW : 1,
                     fy = capH > d.height() ? d.height() / capH : 1;
        const double sx[4] = {0, capPixels.left, rw - capPixels.right, static_cast<double>(rw)};
        const double sy[4] = {0, capPixels.top, rh - capPixels.bottom, static_cast<double>(rh)};
        const double dx[4] = {d.minX(), d.minX() + capPixels.left / px * fx,
                              d.maxX() - capPixels.right / px * fx, d.maxX()};
        const double dy[4] = {d.minY(), d.minY() + capPixels.top / py * fy,
                              d.maxY() - capPixels.bottom / py * fy, d.maxY()};
        ImageDrawOptions piece = options;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (sx[col + 1] <= sx[col] || sy[row + 1] <= sy[row] || dx[col + 1] <= dx[col] ||
                    dy[row + 1] <= dy[row]) {
                    continue;
                }
                piece.sourcePixels =
                    Rect::make(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
                // Passing the full raster size makes all nine pieces share one cached raster.
                drawRaster(source, Rect::make(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]),
                           Size{static_cast<double>(rw), static_cast<double>(rh)}, piece);
            }
        }
        return;
    }
    applyClip();
    // Upright: the slices are put together once per drawn size, then copied whole.
    const Rect device = deviceRect(d);
    const double x0 = std::round(device.minX()), y0 = std::round(device.minY());
    const int w = static_cast<int>(std::round(device.maxX()) - x0);
    const int h = static_cast<int>(std::round(device.maxY()) - y0);
    if (w <= 0 || h <= 0) {
        return;
    }
    // The key covers the raster's size and each cap to a sixteenth of a pixel, because any of them
    // changes the composed picture; the drawn size is in the key's width and height.
    std::uint64_t sliceKey =
        mix(source.rasterKey(), (static_cast<std::uint64_t>(rw) << 32) | static_cast<std::uint64_t>(rh));
    for (double cap : {capPixels.top, capPixels.left, capPixels.bottom, capPixels.right}) {
        sliceKey = mix(sliceKey, static_cast<std::uint64_t>(std::llround(cap * 16)));
    }
    const CacheKey key{sliceKey, w, h, nineSliceBase + (options.tint ? 1 : 0)};
    CacheEntry* entry = texture(key);
    if (!entry) {
        auto bitmap = source.rasterize(rw, rh);
        if (!bitmap || bitmap->isEmpty()) {
            return;
        }
        const Bitmap raster = options.tint ? bitmap->whitened() : *bitmap;
        // The second cap of each pair gets at most what the first leaves, so the source columns
        // and rows cannot cross.
        const int left = std::clamp(static_cast<int>(std::lround(capPixels.left)), 0, rw);
        const int right = std::clamp(static_cast<int>(std::lround(capPixels.right)), 0, rw - left);
        const int top = std::clamp(static_cast<int>(std::lround(capPixels.top)), 0, rh);
        const int bottom = std::clamp(static_cast<int>(std::lround(capPixels.bottom)), 0, rh - top);
        // Caps larger than the destination shrink together.
        const double fx = left + right > w ? static_cast<double>(w) / (left + right) : 1.0;
        const double fy = top + bottom > h ? static_cast<double>(h) / (top + bottom) : 1.0;
        // Caps of 12 and 12 in a width of 16 have fx = 16 / 24 and become 8 and 8, leaving no
        // middle column.
        const int dl = static_cast<int>(std::lround(left * fx)),
                  dr = static_cast<int>(std::lround(right * fx));
        const int dt = static_cast<int>(std::lround(top * fy)),
                  db = static_cast<int>(std::lround(bottom * fy));
        const int sxs[4] = {0, left, rw - right, rw}, sys[4] = {0, top, rh - bottom, rh};
        const int dxs[4] = {0, dl, w - dr, w}, dys[4] = {0, dt, h - db, h};
        Bitmap composed(w, h);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const int sw = sxs[col + 1] - sxs[col], sh = sys[row + 1] - sys[row];
                const int dw = dxs[col + 1] - dxs[col], dh = dys[row + 1] - dys[row];
                // A missing cap or a middle squeezed to nothing is normal here, and its slice is
                // left out.
                if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) {
                    continue;
                }
                // Cut out before resizing, so that filtering cannot draw in pixels from the
                // neighbouring slice.
                const Bitmap part = crop(raster, sxs[col], sys[row], sw, sh).resized(dw, dh);
                for (int y = 0; y < dh; ++y) {
                    std::copy(part.data() + static_cast<std::size_t>(y) * dw,
                              part.data() + static_cast<std::size_t>(y + 1) * dw,
                              composed.data() + static_cast<std::size_t>(dys[row] + y) * w + dxs[col]);
                }
            }
        }
        entry = store(key, std::move(composed));
        if (!entry) {
            return;
        }
    }
    drawTextureDevice(*entry, Rect::make(0, 0, w, h), Rect::make(x0, y0, w, h), tint);
}

// Draws the blurred outline of a picture in one colour. The blurred mask is cached without the
// colour, which is applied on drawing.
void SdlCanvas::drawRasterShadow(const RasterSource& source, const Rect& dest, double blur,
                                 const Color& color) {
    const Size ppp = pixelsPerPoint();
    const Rect grown = dest.standardized().insetBy(-blur, -blur);
    if (color.alpha <= 0 || isClippedOut(grown)) {
        return;
    }
    applyClip();
    const int w = std::max(1, static_cast<int>(std::lround(dest.width() * ppp.width)));
    const int h = std::max(1, static_cast<int>(std::lround(dest.height() * ppp.height)));
    const double blurPixels = std::max(0.0, blur * std::min(ppp.width, ppp.height));
    // Blurs are told apart by quarter pixels: 2.6 gives 10 and shares its entry with 2.5.
    const CacheKey key{source.rasterKey(), w, h, blurBase + static_cast<int>(std::lround(blurPixels * 4))};
    CacheEntry* entry = texture(key);
    if (!entry) {
        auto bitmap = source.rasterize(w, h);
        if (!bitmap || bitmap->isEmpty()) {
            return;
        }
        entry = store(key, bitmap->blurredMask(blurPixels));
        if (!entry) {
            return;
        }
    }
    // The mask outgrows the picture by the blur's margin, brought back to points here: 60 pixels
    // for a picture of 40, at 2 pixels a point, stand out by 5 points on each side.
    const double padX = (entry->width - w) / 2.0 / std::max(ppp.width, epsilon);
    const double padY = (entry->height - h) / 2.0 / std::max(ppp.height, epsilon);
    const Rect d = dest.standardized();
    drawTexture(*entry, Rect::make(0, 0, entry->width, entry->height),
                Rect::make(d.minX() - padX, d.minY() - padY, d.width() + 2 * padX, d.height() + 2 * padY),
                color);
}

// Draws a source, such as text, that is sized by a scale and placed by its origin instead of a
// box. The extent is known only from the raster, so the test against the clip comes after it is
// made.
void SdlCanvas::drawScaled(const ScaledRasterSource& source, const Point& origin, const Color& color) {
    if (color.alpha <= 0 || state_.alpha <= 0) {
        return;
    }
    const Size ppp = pixelsPerPoint();
    // Sixteenths of a pixel per point: fine enough to look right, coarse enough to cache.
    const double wanted = std::sqrt(std::max(ppp.width * ppp.height, epsilon));
    // One scale serves both directions, the geometric mean if they differ. For 1.52 pixels a point
    // the step is 24, so the raster is made at 1.5.
    const int step = std::max(1, static_cast<int>(std::lround(wanted * 16)));
    const double scale = step / 16.0;
    // The colour is baked into the texture: modulated blits are several times slower in software.
    const std::uint32_t rgb = (static_cast<std::uint32_t>(byte(color.red)) << 16) |
                              (static_cast<std::uint32_t>(byte(color.green)) << 8) | byte(color.blue);
    // Zero for width and height keeps these keys apart from those of sized entries, whose variant
    // may equal the bare step.
    const CacheKey key{mix(source.rasterKey(), rgb), 0, 0, step};
    CacheEntry* entry = texture(key);
    if (!entry) {
        const ScaledRaster raster = source.rasterize(scale);
        if (!raster.bitmap || raster.bitmap->isEmpty()) {
            return;
        }
        // Copied because the source's bitmap is shared and must not be changed.
        Bitmap coloured = *raster.bitmap;
        for (int y = 0; y < coloured.height(); ++y) {
            for (int x = 0; x < coloured.width(); ++x) {
                coloured.setArgb(x, y, (coloured.argb(x, y) & 0xFF000000u) | rgb);
            }
        }
        entry = store(key, std::move(coloured), raster.originX, raster.originY);
        if (!entry) {
            return;
        }
    }
    // The raster's origin is brought back to points and placed on the wanted one: an origin 3
    // pixels into a raster made at 1.5 moves it 2 points to the left.
    const Rect dest = Rect::make(origin.x - entry->originX / scale, origin.y - entry->originY / scale,
                                 entry->width / scale, entry->height / scale);
    if (isClippedOut(dest)) {
        return;
    }
    applyClip();
    // Only the alpha is passed on. With white as the modulation, drawTextureDevice can take the
    // direct path.
    drawTexture(*entry, Rect::make(0, 0, entry->width, entry->height), dest, Color::white(1, color.alpha));
}

} // namespace ui
