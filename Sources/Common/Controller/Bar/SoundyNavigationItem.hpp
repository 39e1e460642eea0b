// A navigation bar button that clicks when tapped: the screen's own action and the sound both run from the
// one tap. Everything else is the wrapped button item's.
#pragma once

#include "Assets.hpp"
#include "Sources/Services/Sound/Sound.hpp"
#include "Sources/Services/Sound/SoundService.hpp"
#include "Utils/UtilsCore/Sources/NavigationBarButtonItem.hpp"

#include <memory>
#include <optional>

namespace pellwyn {

class SoundyNavigationItem : public NavigationItem,
                             public std::enable_shared_from_this<SoundyNavigationItem> {
public:
    // Made through `make`, which adds the item's own click action to the button.
    SoundyNavigationItem(std::shared_ptr<NavigationBarButtonItem> item, std::optional<Sound> sound,
                         std::weak_ptr<SoundService> sounds);

    // The item's click runs after the actions already on the button (the screen's).
    static std::shared_ptr<SoundyNavigationItem> make(std::shared_ptr<NavigationBarButtonItem> item,
                                                      std::optional<Sound> sound,
                                                      std::weak_ptr<SoundService> sounds);

    // Icon items of the game's bars, each clicking with `sounds::click`. The screen's action comes first.
    template <class T>
    static std::shared_ptr<SoundyNavigationItem> plus(const std::shared_ptr<T>& target, void (T::*action)(),
                                                      std::weak_ptr<SoundService> sounds = worldSounds()) {
        return iconItem(asset::image::plusIcon, target, action, std::move(sounds));
    }
    // Lifted off the map by a soft teal shadow.
    template <class T>
    static std::shared_ptr<SoundyNavigationItem>
    settings(const std::shared_ptr<T>& target, void (T::*action)(),
             std::weak_ptr<SoundService> sounds = worldSounds()) {
        auto item = iconItem(asset::image::settingsIcon, target, action, std::move(sounds));
        addSettingsShadow(*item);
        return item;
    }
    template <class T>
    static std::shared_ptr<SoundyNavigationItem> menu(const std::shared_ptr<T>& target, void (T::*action)(),
                                                      std::weak_ptr<SoundService> sounds = worldSounds()) {
        return iconItem(asset::image::menuIcon, target, action, std::move(sounds));
    }
    template <class T>
    static std::shared_ptr<SoundyNavigationItem> restart(const std::shared_ptr<T>& target,
                                                         void (T::*action)(),
                                                         std::weak_ptr<SoundService> sounds = worldSounds()) {
        return iconItem(asset::image::restartIcon, target, action, std::move(sounds));
    }
    template <class T>
    static std::shared_ptr<SoundyNavigationItem> back(const std::shared_ptr<T>& target, void (T::*action)(),
                                                      std::weak_ptr<SoundService> sounds = worldSounds()) {
        return iconItem(asset::image::backIcon, target, action, std::move(sounds));
    }

    // The world's sound service, which the game's items play through.
    static std::weak_ptr<SoundService> worldSounds();

    const std::optional<Sound>& sound() const { return sound_; }
    void setSound(std::optional<Sound> sound) { sound_ = std::move(sound); }
    const std::shared_ptr<NavigationBarButtonItem>& item() const { return item_; }

    // Plays the sound, when there is one and the sound service is still there.
    void onClick();

    std::shared_ptr<ui::View> view() const override { return item_->view(); }
    std::optional<ui::Color> tintColor() const override { return item_->tintColor(); }
    void setTintColor(std::optional<ui::Color> color) override { item_->setTintColor(color); }
    NavigationItemState state() const override { return item_->state(); }
    void setState(NavigationItemState state) override { item_->setState(state); }
    void applyTintColor(std::optional<ui::Color> color) override { item_->applyTintColor(color); }

private:
    template <class T>
    static std::shared_ptr<SoundyNavigationItem>
    iconItem(const platform::ImageResource& image, const std::shared_ptr<T>& target, void (T::*action)(),
             std::weak_ptr<SoundService> sounds) {
        auto item = iconButtonItem(image);
        if (target && action) {
            item->addTarget(target, action, ui::ControlEvent::touchUpInside);
        }
        return make(std::move(item), clickSound(), std::move(sounds));
    }
    // A custom button item showing the image, without title or highlighted image.
    static std::shared_ptr<NavigationBarButtonItem> iconButtonItem(const platform::ImageResource& image);
    static Sound clickSound();
    static void addSettingsShadow(SoundyNavigationItem& item);

    std::optional<Sound> sound_;
    std::shared_ptr<NavigationBarButtonItem> item_;
    std::weak_ptr<SoundService> sounds_;
};

} // namespace pellwyn
