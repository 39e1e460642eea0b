// The builder's last screen: the designer names the solved board and saves it as a JSON board file in the
// documents folder, offered at once through the share sheet; back returns to the editor, done leaves.
#pragma once

#include "Platform/UI/TextField.hpp"
#include "Sharing/ShareService.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Model/Board/Board.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildShareViewControllerDelegate.hpp"
#include "Sources/Services/Files.hpp"
#include "Utils/UtilsCore/Sources/ExtendedButton.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace pellwyn {

class AppWorld;

class BoardBuildShareViewController : public BaseViewController {
public:
    // Where saved boards go and how they are written and shared.
    struct Services {
        Files files;
        std::filesystem::path documents;
        ShareService share;

        // The world's file access and the documents folder.
        static Services from(AppWorld& world);
        // The same for the global world.
        static Services fromWorld();
    };

    static constexpr const char* fileExtension = ".json";

    explicit BoardBuildShareViewController(Board board, Services services = Services::fromWorld());

    std::shared_ptr<BoardBuildShareViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BoardBuildShareViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<ui::TextField>& filenameField() const { return filenameField_; }
    const std::shared_ptr<ExtendedButton>& saveButton() const { return saveButton_; }
    const std::shared_ptr<ExtendedButton>& doneButton() const { return doneButton_; }
    const std::shared_ptr<ExtendedButton>& backButton() const { return backButton_; }
    const std::string& filenamePlaceholder() const { return filenamePlaceholder_; }
    const Board& board() const { return board_; }

    // The file a typed name stands for: one visible file of the folder, whatever the name holds. Path
    // separators and control characters become "_", and so does a leading "."; an empty name is
    // `placeholder`; a long name is shortened, on a character boundary, so that the file can be written;
    // the extension is added.
    static std::filesystem::path filePath(const std::string& name, const std::string& placeholder,
                                          const std::filesystem::path& folder);

    void backPressed();
    void finish();
    // Writes the board, with its solution, into the named file (replacing one of that name) and opens the
    // share sheet with it. A failure is reported and leaves the screen as it was.
    void saveAndShare();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // The file written; nothing when the board could not be encoded or written.
    std::optional<std::filesystem::path> save() const;

    std::weak_ptr<BoardBuildShareViewControllerDelegate> delegate_;
    const std::shared_ptr<ui::TextField> filenameField_;
    const std::shared_ptr<ExtendedButton> saveButton_;
    const std::shared_ptr<ExtendedButton> doneButton_;
    const std::shared_ptr<ExtendedButton> backButton_;
    const std::string filenamePlaceholder_;
    const Board board_;
    const Services services_;
};

} // namespace pellwyn
