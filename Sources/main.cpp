// Program entry: the platform runs the application with the game's delegate, which builds everything else
// as the application launches.
#include "Platform/Core/Environment.hpp"
#include "Platform/Render/ArtDrawer.hpp"
#include "Platform/Render/RasterCache.hpp"
#include "Platform/Render/SvgDocument.hpp"
#include "Platform/UI/ApplicationMain.hpp"
#include "Platform/UI/Image.hpp"
#include "Sources/App/AppDelegate.hpp"
#include "Sources/Services/AppPlatform.hpp"
#include "Sources/Services/AppWorld.hpp"

#include <memory>

int main(int argc, char** argv) {
    using namespace pellwyn;
    // Art drawn by an earlier launch is read back instead of drawn again.
    const auto rasters = ui::RasterCache::inCachesDirectory();
    ui::Image::keepRastersIn(rasters);
    // Art missing from that cache is drawn by a helper process, so the vector renderer's libraries never
    // stay resident in the game.
    const auto drawer = std::make_shared<ui::ArtDrawer>(ui::ArtDrawer::besideThisProgram());
    ui::SvgDocument::drawWith(drawer);
    return ui::applicationMain(argc, argv,
                               {
                                   .makeApplication =
                                       [](const std::shared_ptr<platform::RunLoop>& loop) {
                                           auto application = AppPlatform::makeApplication(loop);
                                           // The world, built when launching first reaches for it, runs over
                                           // this application.
                                           AppWorld::setPlatformFactory(
                                               [application] { return AppPlatform::system(application); });
                                           return application;
                                       },
                                   .makeDelegate = [] { return std::make_shared<AppDelegate>(); },
                                   .beforeDisplay =
                                       [rasters, drawer] {
                                           // Nothing drawn before: the first screen's art will be, so the
                                           // helper loads its libraries while the display opens.
                                           if (rasters->holdsNothing()) {
                                               drawer->start();
                                           }
                                       },
                                   // Only the board builder, in debug builds alone, has a text field.
                                   .takesTypedText = platform::ProcessEnvironment::isDebugBuild(),
                               });
}
