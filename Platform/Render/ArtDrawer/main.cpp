// The art drawer: measures and draws SVG documents for the game, which starts it beside itself and speaks
// to it over its standard input and output (`ArtRequest` in, `ArtAnswer` out) until it closes them. The
// vector renderer's libraries are loaded here, so their memory goes when this process does.
#include "Platform/Render/ArtAnswer.hpp"
#include "Platform/Render/ArtRequest.hpp"
#include "Platform/Render/RsvgDocument.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

bool readExactly(void* into, std::size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = ::read(STDIN_FILENO, at, size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Documents read lately: art is measured when it is loaded and drawn when it is first shown, sent whole
// each time, so a screen's draw requests find its documents parsed by their measurements.
class RecentDocuments {
public:
    // The document of that text, parsed now unless read lately; null with `error` set when it cannot be.
    const ui::RsvgDocument* find(const std::string& svg, std::string& error) {
        const auto known = std::find_if(recent_.begin(), recent_.end(),
                                        [&](const Entry& entry) { return entry.svg == svg; });
        if (known != recent_.end()) {
            std::rotate(recent_.begin(), known, known + 1);
            return recent_.front().document.get();
        }
        auto document = ui::RsvgDocument::parse(svg, error);
        if (!document) {
            return nullptr;
        }
        if (recent_.size() == kept) {
            recent_.pop_back();
        }
        recent_.insert(recent_.begin(), Entry{svg, std::move(document)});
        return recent_.front().document.get();
    }

private:
    // A screen's worth of images.
    static constexpr std::size_t kept = 32;
    struct Entry {
        std::string svg;
        std::unique_ptr<ui::RsvgDocument> document;
    };
    std::vector<Entry> recent_;
};

ui::ArtAnswer answer(const ui::ArtRequest& request, RecentDocuments& recent) {
    std::string error;
    const auto* document = recent.find(request.svg, error);
    if (!document) {
        return {ui::ArtAnswer::Refusal{std::move(error)}};
    }
    if (request.kind == ui::ArtRequest::Kind::measure) {
        return {ui::ArtAnswer::NaturalSize{document->naturalSize()}};
    }
    auto pixels = document->render(request.width, request.height, request.viewport, error);
    if (!pixels) {
        return {ui::ArtAnswer::Refusal{std::move(error)}};
    }
    return {ui::ArtAnswer::Pixels{request.width, request.height, std::move(*pixels), std::move(error)}};
}

} // namespace

int main() {
    // Drawing makes and drops surfaces of a screenful each; kept in the heap rather than mapped and unmapped
    // every time, their pages are filled in once. This process is short-lived, so nothing is handed back.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    // The renderer loads and sets itself up at once, on a small document with the kinds of paint the art
    // uses, while the game is still busy before its first request. Whatever fails here fails again at that
    // request, and is answered then.
    constexpr std::string_view warmUp =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><defs><linearGradient id="g">)svg"
        R"svg(<stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#000"/></linearGradient></defs>)svg"
        R"svg(<g opacity="0.5"><rect width="8" height="8" fill="url(#g)"/><circle cx="4" cy="4" r="3"/></g></svg>)svg";
    std::string ignored;
    if (const auto document = ui::RsvgDocument::parse(warmUp, ignored)) {
        document->render(8, 8, {8, 8}, ignored);
    }
    RecentDocuments recent;
    for (;;) {
        std::string problem;
        const auto request = ui::ArtRequest::read(readExactly, problem);
        if (!request) {
            // Its input closed between requests: the game is done with it.
            if (problem.empty()) {
                return 0;
            }
            std::fprintf(stderr, "pellwyn_art_drawer: %s\n", problem.c_str());
            return 1;
        }
        const auto reply = answer(*request, recent);
        if (!writeAll(reply.encodeHead()) || !writeAll(reply.pixelBytes())) {
            return 1;
        }
    }
}
