#include "Sources/Common/Extensions/External/AlertFactory.hpp"

#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"

namespace pellwyn::alerts {

using platform::localized;
namespace text = strings::General;

std::shared_ptr<ui::AlertController> optOut(Alert::ChoiceHandler handler) {
    return Alert::confirm(localized(text::dataSharingConsent), localized(text::optOutDialogBody),
                          localized(text::optOut), localized(text::cancel), std::move(handler));
}

std::shared_ptr<ui::AlertController> somethingWentWrong() {
    return Alert::info(localized(text::oops), localized(text::somethingWentWrong), localized(text::ok));
}

} // namespace pellwyn::alerts
