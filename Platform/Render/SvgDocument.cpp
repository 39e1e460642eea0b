#include "Platform/Render/SvgDocument.hpp"

#include "Platform/Render/ArtDrawer.hpp"
#include "Platform/Render/RsvgDocument.hpp"

#include <variant>

namespace ui {

namespace {

std::shared_ptr<ArtDrawer>& artDrawerSetting() {
    static std::shared_ptr<ArtDrawer> drawer;
    return drawer;
}

} // namespace

SvgDocument::SvgDocument(std::optional<Size> naturalSize, std::string svg, std::shared_ptr<ArtDrawer> drawer,
                         std::unique_ptr<RsvgDocument> local)
    : naturalSize_(naturalSize), svg_(std::move(svg)), drawer_(std::move(drawer)), local_(std::move(local)) {}

SvgDocument::~SvgDocument() = default;

void SvgDocument::drawWith(std::shared_ptr<ArtDrawer> drawer) {
    artDrawerSetting() = std::move(drawer);
}

std::unique_ptr<SvgDocument> SvgDocument::parse(std::string_view svg, std::string& error) {
    if (auto drawer = artDrawerSetting()) {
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
            error = std::get<ArtAnswer::Refusal>(answer->value).error;
            return std::nullopt;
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
