/*
 * Wraps a bar button so that a tap also plays a sound. The icon builders put the screen's action
 * on a fresh button and pass it to `make`, which adds `onClick` after it. The sound is read at the
 * moment of the tap, so a change through `setSound` counts from the next tap on.
 */
#include "Sources/Common/Controller/Bar/SoundyNavigationItem.hpp"

#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/ClickSound.hpp"
#include "Sources/Services/AppWorld.hpp"

namespace pellwyn {

SoundyNavigationItem::SoundyNavigationItem(std::shared_ptr<NavigationBarButtonItem> item,
                                           std::optional<Sound> sound, std::weak_ptr<SoundService> sounds)
    : sound_(std::move(sound)), item_(std::move(item)), sounds_(std::move(sounds)) {}

std::shared_ptr<SoundyNavigationItem>
SoundyNavigationItem::make(std::shared_ptr<NavigationBarButtonItem> item, std::optional<Sound> sound,
                           std::weak_ptr<SoundService> sounds) {
    auto soundy =
        std::make_shared<SoundyNavigationItem>(std::move(item), std::move(sound), std::move(sounds));
    // Done here and not in the constructor, because the target is handed over as a shared pointer
    // to the finished object.
    soundy->item_->addTarget(soundy, &SoundyNavigationItem::onClick, ui::ControlEvent::touchUpInside);
    return soundy;
}

std::weak_ptr<SoundService> SoundyNavigationItem::worldSounds() {
    return world().sounds;
}

void SoundyNavigationItem::onClick() {
    if (!sound_) {
        return;
    }
    // The lock keeps the service alive for the length of the call; the item itself does not extend
    // its life.
    if (auto sounds = sounds_.lock()) {
        sounds->play(*sound_);
    }
}

std::shared_ptr<NavigationBarButtonItem>
SoundyNavigationItem::iconButtonItem(const platform::ImageResource& image) {
    return std::make_shared<NavigationBarButtonItem>(ui::ButtonType::custom, ui::Image::named(image));
}

Sound SoundyNavigationItem::clickSound() {
    return sounds::click();
}

void SoundyNavigationItem::addSettingsShadow(SoundyNavigationItem& item) {
    auto& button = *item.item_->button();
    // Through the button, so the colour also survives appearance changes.
    button.setShadowColor(palette::teal());
    auto& layer = button.layer();
    layer.setShadowOffset({0, 5});
    layer.setShadowRadius(7.5);
    layer.setShadowOpacity(0.4);
}

} // namespace pellwyn
