// What drawing vector art in the helper process costs beside drawing it here: the first launch's
// consent background (553 × 922 pixels), and a fresh helper's start (process, libraries, one document).
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Render/ArtDrawer.hpp"
#include "Platform/Render/SvgDocument.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace ui;

// A missing or unreadable file gives an empty string, leaving it to the callers to notice that
// there is no art.
std::string consentBackground() {
    const auto path = platform::Bundle::main().path("consent_background", "svg");
    return path ? platform::FileSystem::read(*path).value_or("") : "";
}

// The drawer is a class-wide setting, so it is installed for the parse and reset straight after,
// before any early return, lest the next benchmark inherit it. Reading and parsing stay outside
// the timed loop.
void drawConsentBackground(benchmark::State& state, std::shared_ptr<ArtDrawer> drawer) {
    SvgDocument::drawWith(drawer);
    std::string error;
    const auto document = SvgDocument::parse(consentBackground(), error);
    SvgDocument::drawWith(nullptr);
    if (!document || !document->naturalSize()) {
        state.SkipWithError(("cannot read the art: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        auto bitmap = document->render(553, 922, *document->naturalSize(), error);
        benchmark::DoNotOptimize(bitmap);
    }
    // Checked after the loop: one fallback would mix local drawing into the helper's time, so the
    // run is marked as an error.
    if (drawer && drawer->hasFallenBack()) {
        state.SkipWithError("the helper failed; it was drawn here");
    }
}

void ArtDrawnHere(benchmark::State& state) {
    drawConsentBackground(state, nullptr);
}
BENCHMARK(ArtDrawnHere)->Unit(benchmark::kMillisecond);

void ArtDrawnByRunningHelper(benchmark::State& state) {
    // One drawer serves all iterations of a run, unlike in ArtHelperStart.
    drawConsentBackground(state, std::make_shared<ArtDrawer>(ArtDrawer::besideThisProgram()));
}
BENCHMARK(ArtDrawnByRunningHelper)->Unit(benchmark::kMillisecond);

// Started, asked for one document's size, and closed.
void ArtHelperStart(benchmark::State& state) {
    const auto svg = consentBackground();
    for (auto _ : state) {
        // Built inside the loop on purpose, so that each iteration pays for starting the helper
        // and, at the closing brace, for destroying the drawer.
        ArtDrawer drawer(ArtDrawer::besideThisProgram());
        auto answer = drawer.ask(ArtRequest::measuring(svg));
        if (!answer || drawer.hasFallenBack()) {
            state.SkipWithError("the helper cannot be started");
            return;
        }
    }
}
BENCHMARK(ArtHelperStart)->Unit(benchmark::kMillisecond);

} // namespace
