// The canvas over an SDL renderer: the window's and the headless target's one drawing path.
#pragma once

#include "Platform/Render/Canvas.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace ui {

class SdlCanvas final : public Canvas {
public:
    // Draws into `renderer`'s current target; the logical screen starts at `origin` (device pixels) and
    // `scale` pixels make one point. The renderer must outlive the canvas.
    SdlCanvas(SDL_Renderer* renderer, double scale, Point origin, Size pointSize);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Moves or rescales the screen (window resized); cached textures stay.
    void setGeometry(double scale, Point origin, Size pointSize);
    // Starts a frame: resets the state stack and clears the screen area to `background`.
    void beginFrame(const Color& background, const Color& outside);
    // Starts a frame that draws over the last one: only the state is reset, no pixel is touched.
    void beginPartialFrame();
    // Ends a frame and lets go of textures not used lately when the cache is over its budget.
    void endFrame();

    std::size_t cachedTextureBytes() const { return cacheBytes_; }
    // Everything the canvas holds for pictures: the cache and what drawing groups keeps between frames.
    std::size_t heldPictureBytes() const;
    // The software renderer's own surface (null: none). Plain copies of cached pixels then go straight into
    // it with a blend loop several times faster than the renderer's; everything else still goes through it.
    void setDirectTarget(SDL_Surface* surface);
    void setCacheBudget(std::size_t bytes) { cacheBudget_ = bytes; }

    double scale() const override { return scale_; }
    Size pixelsPerPoint() const override;
    void save() override;
    void restore() override;
    void concatenate(const AffineTransform& transform) override;
    void clip(const Rect& rect) override;
    void multiplyAlpha(double alpha) override;
    double alpha() const override { return state_.alpha; }
    bool isClippedOut(const Rect& rect) const override;
    std::optional<Rect> pixelAligned(const Rect& rect) const override;

    void beginGroup(const Rect& bounds, double alpha) override;
    void endGroup() override;
    void fillRect(const Rect& rect, const Color& color) override;
    void fillRoundedRect(const Rect& rect, double radius, const Color& color) override;
    void strokeRoundedRect(const Rect& rect, double radius, double width, const Color& color) override;
    void fillBlurredRoundedRect(const Rect& rect, double radius, double blur, const Color& color) override;
    void drawRaster(const RasterSource& source, const Rect& dest, std::optional<Size> rasterPixels,
                    const ImageDrawOptions& options) override;
    void drawRasterShadow(const RasterSource& source, const Rect& dest, double blur,
                          const Color& color) override;
    void drawScaled(const ScaledRasterSource& source, const Point& origin, const Color& color) override;
    void drawNineSlice(const RasterSource& source, Size rasterPixels, const EdgeInsets& capPixels,
                       const Rect& dest, const ImageDrawOptions& options) override;

private:
    struct State {
        AffineTransform transform;
        // Device pixels: x0, y0, x1, y1.
        double clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
        double alpha = 1;
    };
    struct CacheKey {
        std::uint64_t key = 0;
        int width = 0;
        int height = 0;
        int variant = 0;
        bool operator==(const CacheKey&) const = default;
    };
    struct CacheKeyHash {
        std::size_t operator()(const CacheKey& k) const;
    };
    struct CacheEntry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        double originX = 0;
        double originY = 0;
        std::uint64_t lastFrame = 0;
        // Every pixel is opaque: drawn at full alpha it can be copied without blending. Known once a texture
        // is made (which reads every pixel anyway).
        bool opaque = false;
        // The same per row of the pixels, looked at when a row is first drawn straight into the surface, so
        // rows never drawn (a long picture mostly scrolled away) are never read: 0 not yet, 1 opaque, 2 not.
        std::vector<std::uint8_t> opaqueRows;
        // The pixels, kept when drawing can go straight into a software surface; the texture is then made
        // only when the renderer needs it.
        std::shared_ptr<const Bitmap> pixels;
        // Dropped once a frame goes by without it (changing content).
        bool transient = false;
        // The frame that last drew through the texture: beside the pixels, it goes at the end of any other.
        std::uint64_t textureFrame = 0;
        // Its key in the cache (pooled pictures have none).
        CacheKey key{};
        // One copy of the picture, as a texture or as pixels.
        std::size_t copyBytes() const { return static_cast<std::size_t>(width) * height * 4; }
        // Memory held: the texture and the pixels kept beside it.
        std::size_t bytes() const { return (texture ? copyBytes() : 0) + (pixels ? copyBytes() : 0); }
    };

    bool axisAligned() const;
    // Clockwise quarter turns (1…3) when the transform is one with positive scales, else 0.
    int quarterTurns() const;
    Rect deviceRect(const Rect& rect) const;
    bool deviceRectVisible(const Rect& device) const;
    void applyClip();
    CacheEntry* texture(const CacheKey& key);
    // Takes the pixels over: a picture of the whole screen is not copied on its way into the cache.
    CacheEntry* store(const CacheKey& key, Bitmap&& bitmap, double originX = 0, double originY = 0,
                      bool transient = false);
    CacheEntry* store(const CacheKey& key, std::shared_ptr<const Bitmap> bitmap, double originX = 0,
                      double originY = 0, bool transient = false);
    // The entry's texture, made from its pixels when it has none yet; null when it cannot be made.
    SDL_Texture* textureOf(CacheEntry& entry);
    std::array<CacheEntry*, 4> cornerMasks(double radius, double width);
    void drawCorners(const std::array<CacheEntry*, 4>& masks, double x0, double y0, double x1, double y1,
                     const Color& color);
    static std::vector<Point> roundedOutline(const Rect& rect, double radius);
    void drawTexture(CacheEntry& entry, const Rect& sourcePixels, const Rect& dest, const Color& modulate);
    void drawTextureDevice(CacheEntry& entry, const Rect& sourcePixels, const Rect& device,
                           const Color& modulate);
    void beginFrameState();
    void fillPolygon(const std::vector<Point>& points, const Color& color);
    void fillDeviceRect(double x0, double y0, double x1, double y1, const Color& color);

    struct Group {
        SDL_Texture* target = nullptr;
        SDL_Texture* previous = nullptr;
        int x = 0, y = 0, width = 0, height = 0;
        double alpha = 1;
        State saved;
    };
    // Back to the target and drawing state from before the group began.
    void leaveGroup(const Group& group);
    // A texture of one colour, at least that large, copied without blending.
    SDL_Texture* solid(const Color& color, int width, int height);
    SDL_Texture* pooled(std::vector<CacheEntry>& pool, int width, int height, int access);

    // Lets go of what the frame ending did not draw with: group pictures, their read-back pixels, and
    // textures made beside pixels that are drawn straight into the surface.
    void releaseUnusedPictures();
    // Composites a finished top-level group straight into the software surface.
    void compositeDirect(const Group& group);
    void fillDirect(double x0, double y0, double x1, double y1, const Color& color, std::uint32_t alpha);
    bool blendDirect(CacheEntry& entry, int srcX, int srcY, int x, int y, int w, int h, std::uint32_t alpha);

    SDL_Renderer* renderer_;
    SDL_Surface* direct_ = nullptr;
    std::vector<Group> groups_;
    std::vector<CacheEntry> targetPool_;
    std::vector<CacheEntry> streamingPool_;
    std::vector<std::uint32_t> readBack_;
    std::uint64_t readBackFrame_ = 0;
    // Entries given a texture beside pixels drawn straight into the surface, so the end of a frame looks at
    // these few instead of the whole cache.
    std::vector<CacheKey> texturedBesidePixels_;
    double scale_;
    Point origin_;
    Size pointSize_;
    State state_;
    std::vector<State> stack_;
    std::unordered_map<CacheKey, CacheEntry, CacheKeyHash> cache_;
    std::size_t cacheBytes_ = 0;
    std::size_t cacheBudget_ = 256u << 20;
    std::size_t transientCount_ = 0;
    // Textures of changing content kept for the next frame's pictures of the same size.
    std::vector<SDL_Texture*> spareTransient_;
    std::uint64_t frame_ = 1;
    bool clipApplied_ = false;
    double appliedClip_[4] = {0, 0, 0, 0};
};

} // namespace ui
