/*
 * Parses an SVG document and draws it into an array of pixels through librsvg, whose functions are
 * looked up in the shared library at run time together with those of glib and cairo. parse is the
 * way in and the place where a missing library is reported, so once a document exists the function
 * table is known to be filled and the other methods call through it untested. The document owns
 * the handle parse obtained and gives it back when destroyed. render lets cairo draw into memory
 * it allocated itself, then turns the result into straight alpha in place.
 */
#include "Platform/Render/RsvgDocument.hpp"

#include "Platform/Core/PagePopulation.hpp"
#include "Platform/Core/SharedLibrary.hpp"
#include "Platform/Render/StraightAlpha.hpp"

#include <librsvg/rsvg.h>

#include <cstdint>

namespace ui {

namespace {

// librsvg's functions, and those of glib and cairo beneath it, looked up once in the loaded library.
struct SvgLibrary {
    // Each type is taken from the library's own header, so a changed signature shows at compile
    // time. A null here also stands for the whole table being unusable; parse tests this one
    // pointer.
    decltype(&rsvg_handle_new_from_data) newFromData = nullptr;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) intrinsicSizeInPixels = nullptr;
    decltype(&rsvg_handle_get_intrinsic_dimensions) intrinsicDimensions = nullptr;
    decltype(&rsvg_handle_render_document) renderDocument = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    decltype(&cairo_image_surface_create_for_data) surfaceForData = nullptr;
    decltype(&cairo_format_stride_for_width) strideForWidth = nullptr;
    decltype(&cairo_surface_status) surfaceStatus = nullptr;
    decltype(&cairo_surface_flush) surfaceFlush = nullptr;
    decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_scale) scale = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
    // Set only when binding failed; parse passes it on to its caller.
    std::string error;

    // Filled on the first call and kept for the rest of the run, a failure included: there is no
    // second attempt.
    static const SvgLibrary& get() {
        static const SvgLibrary api = [] {
            SvgLibrary made;
            // Static because the function pointers outlive this lambda and need the library to
            // stay loaded.
            static platform::SharedLibrary library({"librsvg-2.so.2"});
            const bool bound =
                library.bind(made.newFromData, "rsvg_handle_new_from_data") &&
                library.bind(made.intrinsicSizeInPixels, "rsvg_handle_get_intrinsic_size_in_pixels") &&
                library.bind(made.intrinsicDimensions, "rsvg_handle_get_intrinsic_dimensions") &&
                library.bind(made.renderDocument, "rsvg_handle_render_document") &&
                library.bind(made.objectUnref, "g_object_unref") &&
                library.bind(made.errorFree, "g_error_free") &&
                library.bind(made.surfaceForData, "cairo_image_surface_create_for_data") &&
                library.bind(made.strideForWidth, "cairo_format_stride_for_width") &&
                library.bind(made.surfaceStatus, "cairo_surface_status") &&
                library.bind(made.surfaceFlush, "cairo_surface_flush") &&
                library.bind(made.surfaceDestroy, "cairo_surface_destroy") &&
                library.bind(made.create, "cairo_create") && library.bind(made.scale, "cairo_scale") &&
                library.bind(made.destroy, "cairo_destroy");
            if (!bound) {
                // All or nothing: the names found before the missing one are dropped too, which
                // makes newFromData null again.
                made = SvgLibrary{};
                made.error = "no SVG library (" + library.error() + ")";
            }
            return made;
        }();
        return api;
    }

    // Takes ownership of the error: the message is copied before the error that holds it is freed.
    // A null error gives the fallback text.
    std::string take(GError* failure, const char* otherwise) const {
        std::string message = failure ? failure->message : otherwise;
        if (failure) {
            errorFree(failure);
        }
        return message;
    }
};

RsvgHandle* rsvg(void* handle) {
    return static_cast<RsvgHandle*>(handle);
}

} // namespace

std::unique_ptr<RsvgDocument> RsvgDocument::parse(std::string_view svg, std::string& error) {
    const auto& api = SvgLibrary::get();
    if (!api.newFromData) {
        error = api.error;
        return nullptr;
    }
    // glib requires the error pointer to be null before the call.
    GError* failure = nullptr;
    RsvgHandle* handle = api.newFromData(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &failure);
    if (!handle) {
        error = api.take(failure, "not an SVG document");
        return nullptr;
    }
    // The constructor is private, so make_unique could not reach it.
    return std::unique_ptr<RsvgDocument>(new RsvgDocument(handle));
}

RsvgDocument::~RsvgDocument() {
    // Drops the one reference parse received; parse builds no document around a null handle.
    SvgLibrary::get().objectUnref(handle_);
}

// Asks for the size in pixels first and falls back to the view box when that has no usable answer,
// as with sizes given in percent. A width of 100% with a view box of 24 by 12 gives 24 by 12.
std::optional<Size> RsvgDocument::naturalSize() const {
    const auto& api = SvgLibrary::get();
    double width = 0, height = 0;
    if (!api.intrinsicSizeInPixels(rsvg(handle_), &width, &height) || width <= 0 || height <= 0) {
        gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
        RsvgLength w{}, h{};
        RsvgRectangle viewBox{};
        api.intrinsicDimensions(rsvg(handle_), &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
        if (hasViewBox) {
            width = viewBox.width;
            height = viewBox.height;
        }
    }
    // Tested again because the view box may be empty as well, or absent.
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return Size{width, height};
}

// The viewport's sides are divisors below, so both must be above zero. `error` is left alone on
// success; a caller that tells a partial drawing by it must pass it in empty.
std::optional<std::vector<std::uint32_t>> RsvgDocument::render(int width, int height, Size viewport,
                                                               std::string& error) const {
    const auto& api = SvgLibrary::get();
    const auto failed = [&] {
        error = "cannot make a surface of " + std::to_string(width) + "x" + std::to_string(height);
        return std::nullopt;
    };
    // Cairo draws straight into the pixels handed back, rows without padding, so no second screenful of
    // memory is touched.
    if (width <= 0 || height <= 0 || api.strideForWidth(CAIRO_FORMAT_ARGB32, width) != width * 4) {
        return failed();
    }
    // Zeroed pixels are transparent, the ground cairo draws over. Widening the width first keeps
    // the product out of int arithmetic.
    auto pixels = platform::populatedZeroes<std::uint32_t>(static_cast<std::size_t>(width) * height);
    cairo_surface_t* surface = api.surfaceForData(reinterpret_cast<unsigned char*>(pixels.data()),
                                                  CAIRO_FORMAT_ARGB32, width, height, width * 4);
    // Cairo reports failure through a surface in an error state, not a null pointer, so it is
    // destroyed on this path too.
    if (api.surfaceStatus(surface) != CAIRO_STATUS_SUCCESS) {
        api.surfaceDestroy(surface);
        return failed();
    }
    cairo_t* cr = api.create(surface);
    // Stretch to the box: the caller already chose the aspect.
    api.scale(cr, width / viewport.width, height / viewport.height);
    const RsvgRectangle box{0, 0, viewport.width, viewport.height};
    GError* failure = nullptr;
    if (!api.renderDocument(rsvg(handle_), cr, &box, &failure)) {
        // What was drawn before the fault still shows, as before.
        error = api.take(failure, "");
    }
    // The surface only borrows the pixels: cairo must finish with them before the loop below
    // rewrites them.
    api.destroy(cr);
    api.surfaceFlush(surface);
    api.surfaceDestroy(surface);
    // Cairo's premultiplied native ARGB into straight alpha, in place; nothing at all where nothing was
    // drawn, whatever colour the renderer left there.
    for (auto& pixel : pixels) {
        // Half-covered pure red arrives as 0x80800000 and leaves as 0x80FF0000.
        pixel = pixel >> 24 != 0 ? straightAlpha(pixel) : 0;
    }
    return pixels;
}

} // namespace ui
