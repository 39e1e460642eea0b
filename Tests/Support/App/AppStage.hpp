// The root scene in a headless window over a world of fakes whose outside services run: permission
// requests are counted and sounds recorded.
#pragma once

#include "Sources/App/AppScene.hpp"
#include "Sources/Scenes/Consent/ConsentScene.hpp"
#include "Tests/Support/App/WorldStage.hpp"
#include "Tests/Support/Services/RecordingSoundService.hpp"

#include <memory>

namespace pellwyn::testing {

struct AppStage : WorldStage {
    // The store holds `stored` as the consent status when the root scene loads.
    explicit AppStage(ConsentStatus stored,
                      const platform::DeviceProfile& device = platform::DeviceProfile::phone());

    // The screen the root shows.
    std::shared_ptr<ui::ViewController> root() const { return scene->rootViewController(); }
    std::shared_ptr<ConsentScene> consentScene() const {
        return std::dynamic_pointer_cast<ConsentScene>(root());
    }
    bool showsMap() const;
    // The consent screen's alert on screen, if any.
    std::shared_ptr<ui::AlertController> consentAlert() const;
    // Continues on the consent screen's alert.
    void agree();

    std::shared_ptr<RecordingSoundService> sounds = std::make_shared<RecordingSoundService>();
    int permissionRequests = 0;
    std::shared_ptr<AppScene> scene;
};

} // namespace pellwyn::testing
