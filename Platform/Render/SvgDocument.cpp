#include "Platform/Render/SvgDocument.hpp"

#include "Platform/Render/ArtDrawer.hpp"
#include "Platform/Render/RasterCache.hpp"
#include "Platform/Render/RsvgDocument.hpp"

#include <algorithm>
#include <charconv>

#include <variant>

namespace ui {

namespace {

std::shared_ptr<ArtDrawer>& artDrawerSetting() {
    static std::shared_ptr<ArtDrawer> drawer;
    return drawer;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A length in pixels: a plain decimal number, optionally followed by "px"; within the bounds a natural size
// may have.
std::optional<double> statedPixels(std::string_view text) {
    if (text.size() >= 2 && text.substr(text.size() - 2) == "px") {
        text.remove_suffix(2);
    }
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0) ||
        value > RasterCache::largestNaturalSide) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<Size> SvgDocument::statedSize(std::string_view svg) {
    std::string_view rest = svg.substr(0, statedSizeSearch);
    const auto skipSpace = [&rest] {
        while (!rest.empty() && isSpace(rest.front())) {
            rest.remove_prefix(1);
        }
    };
    // Whether `rest` began with a part from `open` to `close`, now skipped (to the end when never closed).
    const auto skip = [&rest](std::string_view open, std::string_view close) {
        if (rest.substr(0, open.size()) != open) {
            return false;
        }
        const auto end = rest.find(close, open.size());
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + close.size());
        return true;
    };
    // Before the root: white space, an XML declaration and comments.
    do {
        skipSpace();
    } while (skip("<?xml", "?>") || skip("<!--", "-->"));
    if (rest.substr(0, 4) != "<svg" || rest.size() < 5 || !isSpace(rest[4])) {
        return std::nullopt;
    }
    rest.remove_prefix(5);
    std::optional<std::string_view> width, height;
    // Attributes up to the end of the root's tag: name="value" or name='value'.
    for (;;) {
        skipSpace();
        if (rest.empty() || rest.front() == '>' || rest.front() == '/') {
            break;
        }
        const auto equals = rest.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            return std::nullopt;
        }
        std::string_view name = rest.substr(0, equals);
        while (!name.empty() && isSpace(name.back())) {
            name.remove_suffix(1);
        }
        rest.remove_prefix(equals + 1);
        skipSpace();
        if (rest.empty() || (rest.front() != '"' && rest.front() != '\'')) {
            return std::nullopt;
        }
        const auto close = rest.find(rest.front(), 1);
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view value = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
        if (name == "width") {
            width = value;
        } else if (name == "height") {
            height = value;
        }
    }
    if (rest.empty() || !width || !height) {
        return std::nullopt;
    }
    const auto w = statedPixels(*width), h = statedPixels(*height);
    if (!w || !h) {
        return std::nullopt;
    }
    return Size{*w, *h};
}

SvgDocument::SvgDocument(std::optional<Size> naturalSize, std::string svg, std::shared_ptr<ArtDrawer> drawer,
                         std::unique_ptr<RsvgDocument> local)
    : naturalSize_(naturalSize), svg_(std::move(svg)), drawer_(std::move(drawer)), local_(std::move(local)) {}

SvgDocument::~SvgDocument() = default;

void SvgDocument::drawWith(std::shared_ptr<ArtDrawer> drawer) {
    artDrawerSetting() = std::move(drawer);
}

std::unique_ptr<SvgDocument> SvgDocument::parse(std::string_view svg, std::string& error) {
    if (auto drawer = artDrawerSetting()) {
        // The helper reads it when asked to draw it: a launch's first screen does not wait for the helper
        // to start before laying out. A document it cannot read is refused then.
        if (const auto stated = statedSize(svg); stated && svg.size() <= ArtRequest::largestSvg) {
            return std::unique_ptr<SvgDocument>(
                new SvgDocument(stated, std::string(svg), std::move(drawer), nullptr));
        }
        auto request = ArtRequest::measuring(std::string(svg));
        if (auto answer = drawer->ask(request)) {
            if (const auto* refusal = std::get_if<ArtAnswer::Refusal>(&answer->value)) {
                error = refusal->error;
                return nullptr;
            }
            // A sound answer to measuring is a size or a refusal.
            const auto natural = std::get<ArtAnswer::NaturalSize>(answer->value).size;
            return std::unique_ptr<SvgDocument>(
                new SvgDocument(natural, std::move(request.svg), std::move(drawer), nullptr));
        }
    }
    auto local = RsvgDocument::parse(svg, error);
    if (!local) {
        return nullptr;
    }
    const auto natural = local->naturalSize();
    return std::unique_ptr<SvgDocument>(new SvgDocument(natural, {}, nullptr, std::move(local)));
}

std::optional<Bitmap> SvgDocument::render(int width, int height, Size viewport, std::string& error) const {
    if (!local_) {
        const auto request = ArtRequest::drawing(svg_, width, height, viewport);
        if (auto answer = drawer_->ask(request)) {
            if (auto* drawn = std::get_if<ArtAnswer::Pixels>(&answer->value)) {
                if (!drawn->fault.empty()) {
                    error = std::move(drawn->fault);
                }
                return Bitmap(width, height, std::move(drawn->argb));
            }
            // A refusal from a helper that has just failed is not the document's fault: it is drawn here.
            if (!drawer_->hasFallenBack()) {
                error = std::get<ArtAnswer::Refusal>(answer->value).error;
                return std::nullopt;
            }
        }
        // Drawn here from now on.
        local_ = RsvgDocument::parse(svg_, error);
        if (!local_) {
            return std::nullopt;
        }
        svg_.clear();
        svg_.shrink_to_fit();
    }
    auto pixels = local_->render(width, height, viewport, error);
    if (!pixels) {
        return std::nullopt;
    }
    return Bitmap(width, height, std::move(*pixels));
}

} // namespace ui
