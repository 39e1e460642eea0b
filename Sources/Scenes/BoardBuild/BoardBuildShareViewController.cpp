/*
 * Lets the designer name a finished board, writes it to disk and offers the file for sharing. A
 * press on save runs saveAndShare, which calls save; that encodes the board, turns the typed text
 * into a path through filePath, writes the data and returns the path for the share sheet. Back and
 * done only pass the press to the delegate, which is held weakly, so they do nothing once it is
 * gone. Board and services are fixed at construction, which leaves the text field as the one input
 * a user can change between two saves.
 */
#include "Sources/Scenes/BoardBuild/BoardBuildShareViewController.hpp"

#include "Assets.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/Model/Board/BoardCoding.hpp"
#include "Sources/Common/View/Button/ButtonFactory.hpp"
#include "Sources/Services/AppWorld.hpp"
#include "Utils/UtilsCore/Sources/Directory.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/StringExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/FontExtensions.hpp"
#include "Utils/UtilsCore/Sources/JsonError.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <algorithm>

namespace pellwyn {

namespace {

constexpr ui::Size saveButtonSize{200, 50};
constexpr ui::Size filenameFieldSize{250, 50};

std::shared_ptr<ui::TextField> makeFilenameField(const std::string& placeholder) {
    auto field = std::make_shared<ui::TextField>();
    field->setAutocapitalizationType(ui::TextAutocapitalizationType::none);
    field->setAutocorrectionType(ui::TextAutocorrectionType::no);
    field->setPlaceholder(placeholder);
    field->setFont(font::heavy(24));
    field->setBackgroundColor(ui::Color::whiteColor());
    field->layer().setCornerRadius(5);
    field->setTextColor(ui::Color::black());
    // Keeps the name off the rounded edges.
    field->setTextInsets({0, 10, 0, 10});
    return field;
}

std::shared_ptr<ExtendedButton> makeSaveButton() {
    const ButtonStyle style{
        .color = ui::Color{0, 0, 1, 1},
        .titleColor = ui::Color::whiteColor(),
        .shadowColor = ui::Color::clear(),
        .cornerRadius = 20,
        .font = font::heavy(20),
        .numberOfLines = 1,
    };
    return button::titled(localized(strings::General::save), style, saveButtonSize);
}

// A typed name as one visible file name: nothing in it can name a folder, and it does not start with ".".
std::string singleFileName(std::string name) {
    // Each replaced byte becomes exactly one "_", so the name keeps its length: "a/b" turns into
    // "a_b".
    std::replace_if(
        name.begin(), name.end(),
        [](char c) {
            // A plain char may be signed, and a UTF-8 byte such as 0xC3 would then be negative and
            // count as below 0x20. The cast keeps the bytes of accented and other multi-byte
            // characters out of the control range.
            const auto byte = static_cast<unsigned char>(c);
            return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f;
        },
        '_');
    // Only the first dot matters for visibility, so later ones stay: "../x" is ".._x" after the
    // step above and "_._x" after this one.
    if (name.starts_with('.')) {
        name.front() = '_';
    }
    return name;
}

} // namespace

BoardBuildShareViewController::Services BoardBuildShareViewController::Services::from(AppWorld& shared) {
    return {shared.files, path(Directory::documents), ShareService{}};
}

BoardBuildShareViewController::Services BoardBuildShareViewController::Services::fromWorld() {
    return from(world());
}

// The field is initialised before filenamePlaceholder_, following the order of declaration, so it
// cannot read that member and gets its own literal. Keep both literals equal, or an empty field
// would show one name and save under another.
BoardBuildShareViewController::BoardBuildShareViewController(Board board, Services services)
    : filenameField_(makeFilenameField("board")), saveButton_(makeSaveButton()),
      doneButton_(
          button::makeExtended(localized(strings::General::done), ui::Color::black(), font::heavy(15), {})),
      backButton_(button::imageButton(ui::Image::named(asset::image::backIcon))),
      filenamePlaceholder_("board"), board_(std::move(board)), services_(std::move(services)) {}

void BoardBuildShareViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // shared_from_this needs a shared_ptr that already owns the controller, so this cannot move
    // into the constructor.
    const auto self = std::static_pointer_cast<BoardBuildShareViewController>(shared_from_this());
    auto& root = *view();
    root.setBackgroundColor(palette::ground());
    const auto edges = root.anchors();
    const auto safe = root.safeArea();

    backButton_->addTarget(self, &BoardBuildShareViewController::backPressed,
                           ui::ControlEvent::touchUpInside);
    doneButton_->addTarget(self, &BoardBuildShareViewController::finish, ui::ControlEvent::touchUpInside);
    saveButton_->addTarget(self, &BoardBuildShareViewController::saveAndShare,
                           ui::ControlEvent::touchUpInside);
    for (const auto& subview : std::initializer_list<std::shared_ptr<ui::View>>{
             backButton_, doneButton_, saveButton_, filenameField_}) {
        root.addSubview(subview);
        subview->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    const auto back = backButton_->anchors();
    const auto done = doneButton_->anchors();
    const auto save = saveButton_->anchors();
    const auto field = filenameField_->anchors();
    // The save button has only a position here, because its size was given to button::titled; the
    // field gets its width and height from these constraints.
    ui::LayoutConstraint::activate({
        back.top == safe.top + 20,
        back.left == edges.left + 20,
        done.right == edges.right - 20,
        done.centerY == back.centerY,
        save.top == safe.top + 200,
        save.centerX == edges.centerX,
        field.top == safe.top + 100,
        field.centerX == edges.centerX,
        field.width == filenameFieldSize.width,
        field.height == filenameFieldSize.height,
    });
}

void BoardBuildShareViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    filenameField_->becomeFirstResponder();
}

void BoardBuildShareViewController::backPressed() {
    if (auto delegate = delegate_.lock()) {
        delegate->boardBuildShareViewControllerDidPressBack(*this);
    }
}

void BoardBuildShareViewController::finish() {
    if (auto delegate = delegate_.lock()) {
        delegate->boardBuildShareViewControllerDidFinish(*this);
    }
}

std::filesystem::path BoardBuildShareViewController::filePath(const std::string& name,
                                                              const std::string& placeholder,
                                                              const std::filesystem::path& folder) {
    // The name is cleaned first and then cut to the byte limit less the five bytes of ".json", so
    // stem and extension together still fit. The placeholder goes through the same steps: an empty
    // name with placeholder "board" gives "board.json", and "a.b" gives "a.b.json", since a dot
    // inside the name is kept.
    const std::string extension(fileExtension);
    const auto stem = prefixOfBytes(singleFileName(name.empty() ? placeholder : name),
                                    platform::FileSystem::longestAtomicFileName - extension.size());
    return folder / (stem + extension);
}

std::optional<std::filesystem::path> BoardBuildShareViewController::save() const {
    try {
        // Encoding comes before any file access, so a board that cannot be encoded leaves the
        // folder and an earlier file of that name untouched.
        const auto data = toJSONData(board_);
        const auto file = filePath(filenameField_->text(), filenamePlaceholder_, services_.documents);
        // The folder has to exist before a file can be written into it.
        services_.files.createDirectory(FilePath{services_.documents.string()});
        services_.files.writeData(data, FilePath{file.string()});
        return file;
    } catch (const JsonEncodingError&) {
        // Encoding and file system errors both end as an empty result, which saveAndShare checks;
        // an exception of another type passes through to the caller.
        return std::nullopt;
    } catch (const std::filesystem::filesystem_error&) {
        return std::nullopt;
    }
}

void BoardBuildShareViewController::saveAndShare() {
    const auto file = save();
    if (!file) {
        softAssertionFailure("faild to encode and share board");
        return;
    }
    // Reached only with a written file, so the sheet gets a path that save has just filled. The
    // button sits directly in the root view, so its frame is already in the root's coordinates.
    services_.share.share(ShareContent{*file}, *this, {}, saveButton_->frame());
}

} // namespace pellwyn
