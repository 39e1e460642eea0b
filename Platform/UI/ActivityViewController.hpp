// The share sheet as a desktop offers it: what is shared is saved into the player's documents folder, the
// sheet says where, and the completion reports whether that worked.
#pragma once

#include "Platform/UI/Image.hpp"
#include "Platform/UI/SystemPanelController.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ui {

// An image (saved as PNG), a file (copied unless it is already in the folder) or a text (saved as .txt).
using ActivityItem = std::variant<std::shared_ptr<const Image>, std::filesystem::path, std::string>;

class ActivityViewController : public SystemPanelController {
public:
    // The one activity this platform offers.
    static constexpr const char* saveToDocumentsActivity = "save-to-documents";

    // Told once, after the sheet has closed: the activity, whether it completed, the saved files and, on
    // failure, what went wrong.
    using Completion = std::function<void(const std::optional<std::string>& activityType, bool completed,
                                          const std::vector<ActivityItem>& returnedItems,
                                          const std::optional<std::string>& error)>;

    explicit ActivityViewController(std::vector<ActivityItem> items,
                                    std::filesystem::path documentsFolder = {});

    const std::vector<ActivityItem>& items() const { return items_; }
    Completion completionWithItemsHandler;
    // The subject line that activities which send (mail) use; saving to documents has none, so it is kept.
    std::optional<std::string> subject;
    // Where the items went, once the sheet has shown.
    const std::vector<std::filesystem::path>& savedFiles() const { return saved_; }
    const std::optional<std::string>& error() const { return error_; }

protected:
    void viewWillAppear(bool animated) override;

private:
    void save();
    void finish();

    std::vector<ActivityItem> items_;
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> saved_;
    std::optional<std::string> error_;
    bool didSave_ = false;
    bool finished_ = false;
};

} // namespace ui
