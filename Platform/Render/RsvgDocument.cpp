#include "Platform/Render/RsvgDocument.hpp"

#include "Platform/Core/SharedLibrary.hpp"
#include "Platform/Render/StraightAlpha.hpp"

#include <librsvg/rsvg.h>

#include <cstdint>

namespace ui {

namespace {

// librsvg's functions, and those of glib and cairo beneath it, looked up once in the loaded library.
struct SvgLibrary {
    decltype(&rsvg_handle_new_from_data) newFromData = nullptr;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) intrinsicSizeInPixels = nullptr;
    decltype(&rsvg_handle_get_intrinsic_dimensions) intrinsicDimensions = nullptr;
    decltype(&rsvg_handle_render_document) renderDocument = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    decltype(&cairo_image_surface_create) surfaceCreate = nullptr;
    decltype(&cairo_surface_status) surfaceStatus = nullptr;
    decltype(&cairo_surface_flush) surfaceFlush = nullptr;
    decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
    decltype(&cairo_image_surface_get_data) surfaceData = nullptr;
    decltype(&cairo_image_surface_get_stride) surfaceStride = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_scale) scale = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
    std::string error;

    static const SvgLibrary& get() {
        static const SvgLibrary api = [] {
            SvgLibrary made;
            static platform::SharedLibrary library({"librsvg-2.so.2"});
            const bool bound =
                library.bind(made.newFromData, "rsvg_handle_new_from_data") &&
                library.bind(made.intrinsicSizeInPixels, "rsvg_handle_get_intrinsic_size_in_pixels") &&
                library.bind(made.intrinsicDimensions, "rsvg_handle_get_intrinsic_dimensions") &&
                library.bind(made.renderDocument, "rsvg_handle_render_document") &&
                library.bind(made.objectUnref, "g_object_unref") &&
                library.bind(made.errorFree, "g_error_free") &&
                library.bind(made.surfaceCreate, "cairo_image_surface_create") &&
                library.bind(made.surfaceStatus, "cairo_surface_status") &&
                library.bind(made.surfaceFlush, "cairo_surface_flush") &&
                library.bind(made.surfaceDestroy, "cairo_surface_destroy") &&
                library.bind(made.surfaceData, "cairo_image_surface_get_data") &&
                library.bind(made.surfaceStride, "cairo_image_surface_get_stride") &&
                library.bind(made.create, "cairo_create") && library.bind(made.scale, "cairo_scale") &&
                library.bind(made.destroy, "cairo_destroy");
            if (!bound) {
                made = SvgLibrary{};
                made.error = "no SVG library (" + library.error() + ")";
            }
            return made;
        }();
        return api;
    }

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
    GError* failure = nullptr;
    RsvgHandle* handle = api.newFromData(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &failure);
    if (!handle) {
        error = api.take(failure, "not an SVG document");
        return nullptr;
    }
    return std::unique_ptr<RsvgDocument>(new RsvgDocument(handle));
}

RsvgDocument::~RsvgDocument() {
    SvgLibrary::get().objectUnref(handle_);
}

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
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return Size{width, height};
}

std::optional<std::vector<std::uint32_t>> RsvgDocument::render(int width, int height, Size viewport,
                                                               std::string& error) const {
    const auto& api = SvgLibrary::get();
    cairo_surface_t* surface = api.surfaceCreate(CAIRO_FORMAT_ARGB32, width, height);
    if (api.surfaceStatus(surface) != CAIRO_STATUS_SUCCESS) {
        api.surfaceDestroy(surface);
        error = "cannot make a surface of " + std::to_string(width) + "x" + std::to_string(height);
        return std::nullopt;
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
    api.destroy(cr);

    // Cairo's premultiplied native ARGB into straight-alpha pixels.
    api.surfaceFlush(surface);
    const int stride = api.surfaceStride(surface);
    const unsigned char* data = api.surfaceData(surface);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // Nothing at all where nothing was drawn, whatever colour the renderer left there.
            if (row[x] >> 24 != 0) {
                out[x] = straightAlpha(row[x]);
            }
        }
    }
    api.surfaceDestroy(surface);
    return pixels;
}

} // namespace ui
