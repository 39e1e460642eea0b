/*
 * Saves the shared items into a folder as the sheet is about to appear, then shows the outcome
 * with a single Done button. Saving runs before the player can answer, so the panel's text already
 * tells the result. saved_ and error_ carry that result from save to finish, which closes the
 * sheet and hands both to the completion handler.
 */
#include "Platform/UI/ActivityViewController.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/FileSystem.hpp"

#include <cmath>
#include <system_error>

namespace ui {

namespace {

// `name` in the folder, or "name 2.ext", "name 3.ext"... when a different file already has it.
std::filesystem::path freePath(const std::filesystem::path& folder, const std::filesystem::path& name) {
    auto candidate = folder / name;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(candidate, error); ++n) {
        // Stem and extension come from the name asked for, not from the last candidate: after
        // "a.txt" and "a 2.txt" comes "a 3.txt", not "a 2 3.txt".
        candidate = folder / (name.stem().string() + " " + std::to_string(n) + name.extension().string());
    }
    return candidate;
}

// Only a direct child of the folder counts; a file in a subfolder does not. Both paths are made
// canonical first, so dots and links do not matter, and a link whose target lies elsewhere is
// outside. A path that cannot be resolved counts as outside too, and the file is then copied.
bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code error;
    const auto parent = std::filesystem::weakly_canonical(file, error).parent_path();
    return !error && parent == std::filesystem::weakly_canonical(folder, error) && !error;
}

} // namespace

ActivityViewController::ActivityViewController(std::vector<ActivityItem> items,
                                               std::filesystem::path documentsFolder)
    : SystemPanelController(Placement::bottom), items_(std::move(items)),
      folder_(documentsFolder.empty() ? platform::FileSystem::documentsDirectory()
                                      : std::move(documentsFolder)) {}

void ActivityViewController::viewWillAppear(bool animated) {
    SystemPanelController::viewWillAppear(animated);
    // The sheet can appear more than once; saving again would leave second copies such as "Shared
    // Text 2.txt".
    if (!didSave_) {
        didSave_ = true;
        save();
    }
}

// Stops at the first failure. Items saved before it stay on disk and in saved_, so the completion
// can receive an error together with a list of files.
void ActivityViewController::save() {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (items_.empty()) {
        error_ = "there is nothing to save";
    } else if (error) {
        error_ = "cannot make the folder " + folder_.string() + ": " + error.message();
    }
    for (const auto& item : items_) {
        // Also catches an error set before the loop, when the folder could not be made.
        if (error_) {
            break;
        }
        if (const auto* file = std::get_if<std::filesystem::path>(&item)) {
            if (isInside(*file, folder_)) {
                saved_.push_back(*file);
                continue;
            }
            const auto content = platform::FileSystem::read(*file);
            if (!content) {
                error_ = "cannot read " + file->string();
                break;
            }
            const auto target = freePath(folder_, file->filename());
            if (auto failed = platform::FileSystem::writeAtomically(target, *content)) {
                error_ = *failed;
                break;
            }
            saved_.push_back(target);
        } else if (const auto* text = std::get_if<std::string>(&item)) {
            const auto target = freePath(folder_, "Shared Text.txt");
            if (auto failed = platform::FileSystem::writeAtomically(target, *text)) {
                error_ = *failed;
                break;
            }
            saved_.push_back(target);
        } else if (const auto& image = std::get<std::shared_ptr<const Image>>(item)) {
            // Two pixels per point, as the screens are drawn.
            const auto bitmap = image->raster().rasterize(
                std::max(1, static_cast<int>(std::lround(image->size().width * 2))),
                std::max(1, static_cast<int>(std::lround(image->size().height * 2))));
            const auto target = freePath(folder_, "Shared Image.png");
            // The picture is written under a side name and renamed when complete, so a
            // half-written file never carries the final name.
            auto partial = target;
            partial += ".partial";
            if (!bitmap || !bitmap->savePng(partial.string())) {
                // The result of the removal is not looked at; what gets reported is the failed
                // write.
                std::filesystem::remove(partial, error);
                error_ = "cannot write " + target.string();
                break;
            }
            std::filesystem::rename(partial, target, error);
            if (error) {
                error_ = "cannot write " + target.string() + ": " + error.message();
                break;
            }
            saved_.push_back(target);
        }
    }
    if (error_) {
        platform::Diagnostics::report("share sheet could not save", *error_);
        setPanelTitle("Could not save");
        setPanelMessage(*error_);
    } else {
        // One name per line, then the folder: two files give a message of three lines.
        std::string names;
        for (const auto& path : saved_) {
            names += path.filename().string() + "\n";
        }
        setPanelTitle("Saved to your documents");
        setPanelMessage(names + "in " + folder_.string());
    }
    std::weak_ptr<ViewController> weak = weak_from_this();
    setButtons({{"Done", AlertActionStyle::cancel, true, true, [weak] {
                     if (auto self = std::static_pointer_cast<ActivityViewController>(weak.lock())) {
                         self->finish();
                     }
                 }}});
}

void ActivityViewController::finish() {
    if (finished_) {
        return;
    }
    // Set before the dismissal starts, so a second press while the sheet is closing does not call
    // the handler again.
    finished_ = true;
    // A strong pointer this time: the sheet must live until the dismissal has ended, since the
    // callback reads saved_ and error_.
    auto self = std::static_pointer_cast<ActivityViewController>(shared_from_this());
    dismiss(true, [self] {
        std::vector<ActivityItem> returned(self->saved_.begin(), self->saved_.end());
        // Moving the handler out releases what it captured, perhaps the sheet itself, as soon as
        // it has run.
        if (auto completion = std::move(self->completionWithItemsHandler)) {
            completion(std::string(saveToDocumentsActivity), !self->error_, returned, self->error_);
        }
    });
}

} // namespace ui
