/*
 * Turns one item and its optional texts into an activity sheet, ties the sheet's closing to the
 * caller's callback and has the presenter show it.
 */
#include "Sharing/ShareService.hpp"

#include "Utils/UtilsCore/Sources/Environment.hpp"

namespace pellwyn {

void ShareService::share(const ShareContent& content, ui::ViewController& presenter, Completion completion,
                         const ui::Rect& sourceRect) const {
    std::vector<ui::ActivityItem> items;
    // The variant is unpacked so that the image or path becomes an activity item of its own; it
    // goes first, before any caption.
    std::visit([&items](const auto& payload) { items.emplace_back(payload); }, content.item);
    if (content.caption) {
        items.emplace_back(*content.caption);
    }
    auto sheet = std::make_shared<ui::ActivityViewController>(std::move(items));
    if (content.subject) {
        sheet->subject = content.subject;
    }
    // The handler owns the completion, because share returns before the sheet closes. An empty
    // completion is allowed.
    sheet->completionWithItemsHandler =
        [completion = std::move(completion)](const std::optional<std::string>& activityType, bool completed,
                                             const std::vector<ui::ActivityItem>& returnedItems,
                                             const std::optional<std::string>& error) {
            if (completion) {
                completion(completed, activityType, returnedItems, error);
            }
        };
    // The anchor is set before presenting, so the popover has its source when it is shown.
    if (Environment::isPad()) {
        auto& popover = sheet->popoverPresentationController();
        popover.sourceView = presenter.view();
        popover.permittedArrowDirections = ui::PopoverArrowDirection::any;
        popover.sourceRect = sourceRect;
    }
    presenter.present(sheet, true);
}

} // namespace pellwyn
