// Shows the platform's share sheet for one image or file and reports how it closed.
#pragma once

#include "Platform/Geometry/Rect.hpp"
#include "Platform/UI/ActivityViewController.hpp"
#include "Platform/UI/ViewController.hpp"
#include "Sharing/ShareContent.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pellwyn {

struct ShareService {
    // Told once, when the sheet has closed whatever the outcome: whether the activity completed, which
    // activity ran, what it gave back and what went wrong.
    using Completion = std::function<void(bool completed, const std::optional<std::string>& activityType,
                                          const std::vector<ui::ActivityItem>& returnedItems,
                                          const std::optional<std::string>& error)>;

    // Presents the sheet from the presenter at once, animated. The source rectangle, in the presenter's
    // view's coordinates, anchors the sheet on tablets only.
    void share(const ShareContent& content, ui::ViewController& presenter, Completion completion,
               const ui::Rect& sourceRect) const;
};

} // namespace pellwyn
