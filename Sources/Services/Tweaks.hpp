// The game's developer tweaks and the store that holds them. The store takes changes only in debug
// builds outside test runs; everywhere else each tweak reads its default.
#pragma once

#include "Platform/Rx/Observable.hpp"
#include "Platform/Sdk/TweakStore.hpp"

#include <filesystem>
#include <memory>
#include <vector>

namespace pellwyn {

class Tweaks {
public:
    static constexpr const char* storeName = "Tweaks";
    static constexpr const char* collection = "General";

    // Seconds per turn of a portal's turning animation; 5.0.
    static const sdk::Tweak& portalTurnTime();
    // The map shows the board builder's button; on in debug builds.
    static const sdk::Tweak& showPlusButton();
    // The map opens a tapped level whatever its progress; off.
    static const sdk::Tweak& openAnyLevel();
    // Reward screens grant the reward without a video; off.
    static const sdk::Tweak& skipRewardedVideo();
    // The advertising SDK runs in its test mode; off.
    static const sdk::Tweak& testing();
    // The advertising layer logs in detail; off.
    static const sdk::Tweak& verbose();
    // Every tweak, in the order the store lists them.
    static std::vector<sdk::Tweak> all();

    // A debug build outside a test run; decided once.
    static bool isStoreEnabled();
    // A store named "Tweaks" holding every tweak, keeping changes in `file` while enabled.
    static std::shared_ptr<sdk::TweakStore> makeStore(bool enabled, std::filesystem::path file);

    // The program's tweaks over its standard store, made on first use.
    static Tweaks& shared();

    explicit Tweaks(std::shared_ptr<sdk::TweakStore> store) : store_(std::move(store)) {}

    const std::shared_ptr<sdk::TweakStore>& store() const { return store_; }

    // The store's value while it is enabled, else the tweak's default.
    bool boolValue(const sdk::Tweak& tweak) const { return store_->value<bool>(tweak); }
    double doubleValue(const sdk::Tweak& tweak) const { return store_->value<double>(tweak); }

    // Each subscription binds the tweak in the store, which gives the current value at once and every
    // later change; disposing the subscription unbinds it. Never completes, never fails.
    template <typename T>
    rx::Observable<T> observable(const sdk::Tweak& tweak) const {
        auto store = store_;
        return rx::Observable<T>([store, tweak](typename rx::Observable<T>::Observer observer) {
            const auto id = store->bind(tweak, [observer](const sdk::TweakValue& value) {
                if (const T* typed = std::get_if<T>(&value)) {
                    observer(*typed);
                }
            });
            return rx::Disposable([store, id] { store->unbind(id); });
        });
    }

private:
    std::shared_ptr<sdk::TweakStore> store_;
};

} // namespace pellwyn
