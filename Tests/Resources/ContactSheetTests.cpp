// Contact sheets of the whole art set drawn by the toolkit, headless: every image at its own size with its
// name, and every animation at a few progresses, each checked where it was put.
#include "Assets.hpp"
#include "Platform/UI/Image.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/VectorAnimationView.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using ui::Color;
using ui::Rect;
using ui::Size;

const Color sheetColor = Color::white(0.55);
const Color frameColor = Color::white(0.4);
constexpr double margin = 16;
constexpr double labelHeight = 14;

// Places cells left to right in rows of a fixed width.
class Shelves {
public:
    explicit Shelves(double width) : width_(width) {}

    // The cell's top-left corner; a cell wider than what is left of the row starts a new row.
    ui::Point place(Size cell) {
        if (x_ > margin && x_ + cell.width > width_ - margin) {
            x_ = margin;
            y_ += row_ + margin;
            row_ = 0;
        }
        const ui::Point at{x_, y_};
        x_ += cell.width + margin;
        row_ = std::max(row_, cell.height);
        return at;
    }
    double height() const { return y_ + row_ + margin; }

private:
    double width_;
    double x_ = margin, y_ = margin, row_ = 0;
};

std::shared_ptr<ui::Label> nameLabel(const std::string& text) {
    auto label = std::make_shared<ui::Label>(text);
    label->setFont(ui::Font::system(10));
    label->setTextColor(Color::black());
    label->sizeToFit();
    return label;
}

// One drawn item: its content view and a caption under it, with a thin frame that shows its bounds.
struct Cell {
    std::shared_ptr<ui::View> content;
    std::shared_ptr<ui::Label> caption;
    Size contentSize;

    Size size() const {
        return {std::max(contentSize.width + 2, caption->frame().size.width),
                contentSize.height + 2 + labelHeight};
    }
};

// Lays the cells out on a sheet of that width and renders it at `scale`.
struct Sheet {
    std::unique_ptr<ui::testing::TestScreen> screen;
    std::vector<Rect> contentFrames;
    ui::Bitmap picture;

    Sheet(const std::vector<Cell>& cells, double width, double scale) {
        // Tallest first, so that each row wastes little height.
        std::vector<std::size_t> order(cells.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return cells[a].size().height > cells[b].size().height;
        });
        Shelves shelves(width);
        std::vector<ui::Point> origins(cells.size());
        for (const std::size_t i : order) {
            origins[i] = shelves.place(cells[i].size());
        }
        const platform::DeviceProfile device{
            platform::DeviceIdiom::phone, "contact sheet", width, std::ceil(shelves.height()), 0, 0};
        screen = std::make_unique<ui::testing::TestScreen>(device, scale);
        screen->window().setBackgroundColor(sheetColor);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto& cell = cells[i];
            const ui::Point at = origins[i];
            auto frame = std::make_shared<ui::View>();
            frame->setFrame(Rect::make(at.x, at.y, cell.contentSize.width + 2, cell.contentSize.height + 2));
            frame->layer().setBorderWidth(1);
            frame->layer().setBorderColor(frameColor);
            screen->window().addSubview(frame);
            const Rect content =
                Rect::make(at.x + 1, at.y + 1, cell.contentSize.width, cell.contentSize.height);
            cell.content->setFrame(content);
            screen->window().addSubview(cell.content);
            contentFrames.push_back(content);
            cell.caption->setFrame(Rect::make(at.x, at.y + cell.contentSize.height + 2,
                                              cell.caption->frame().size.width, labelHeight));
            screen->window().addSubview(cell.caption);
        }
        screen->layout();
        picture = screen->render();
    }

    // Pixels of the rendered rectangle (points) that differ from the sheet.
    std::size_t drawnPixels(const Rect& rect) const {
        const double scale = screen->scale();
        std::size_t count = 0;
        for (int y = static_cast<int>(rect.origin.y * scale); y < static_cast<int>(rect.maxY() * scale);
             ++y) {
            for (int x = static_cast<int>(rect.origin.x * scale); x < static_cast<int>(rect.maxX() * scale);
                 ++x) {
                count += ui::testing::near(picture.color(x, y), sheetColor, 0.03) ? 0 : 1;
            }
        }
        return count;
    }
};

TEST(ContactSheet, EveryImageAtItsOwnSize) {
    std::vector<Cell> cells;
    std::vector<std::shared_ptr<const ui::Image>> images;
    for (const auto& resource : asset::image::all) {
        auto image = ui::Image::named(resource);
        ASSERT_TRUE(image) << resource.name;
        images.push_back(image);
        cells.push_back(
            {std::make_shared<ui::ImageView>(image), nameLabel(std::string(resource.name)), image->size()});
    }
    const Sheet sheet(cells, 1600, 1);

    // Every picture shows where it was put, and nothing it draws is lost on the way to the screen: each
    // drawn pixel is the picture's own pixel over the sheet.
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(std::string(asset::image::all[i].name));
        const Rect frame = sheet.contentFrames[i];
        EXPECT_GT(sheet.drawnPixels(frame), 0u);
        const int width = static_cast<int>(std::lround(frame.size.width));
        const int height = static_cast<int>(std::lround(frame.size.height));
        if (width != frame.size.width || height != frame.size.height) {
            continue; // Not on whole pixels: resampled, so not comparable pixel for pixel.
        }
        const auto raster = images[i]->raster().rasterize(width, height);
        ASSERT_TRUE(raster);
        std::size_t different = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Color own = raster->color(x, y);
                const Color expected{own.red * own.alpha + sheetColor.red * (1 - own.alpha),
                                     own.green * own.alpha + sheetColor.green * (1 - own.alpha),
                                     own.blue * own.alpha + sheetColor.blue * (1 - own.alpha), 1};
                const Color drawn = sheet.picture.color(static_cast<int>(frame.origin.x) + x,
                                                        static_cast<int>(frame.origin.y) + y);
                different += ui::testing::near(drawn, expected, 4.0 / 255) ? 0 : 1;
            }
        }
        EXPECT_LE(different, static_cast<std::size_t>(width * height / 200)) << different << " pixels differ";
    }
}

TEST(ContactSheet, TheSmallImagesAtThreeTimes) {
    std::vector<Cell> cells;
    for (const auto& resource : asset::image::all) {
        auto image = ui::Image::named(resource);
        ASSERT_TRUE(image) << resource.name;
        if (image->size().width > 100 || image->size().height > 100) {
            continue;
        }
        cells.push_back(
            {std::make_shared<ui::ImageView>(image), nameLabel(std::string(resource.name)), image->size()});
    }
    const Sheet sheet(cells, 700, 3);
    for (const auto& frame : sheet.contentFrames) {
        EXPECT_GT(sheet.drawnPixels(frame), 0u);
    }
}

TEST(ContactSheet, EveryAnimationAtFiveProgresses) {
    const std::vector<double> progresses{0, 0.25, 0.5, 0.75, 1};
    std::vector<Cell> cells;
    std::vector<std::pair<std::string, double>> what;
    for (const auto& resource : asset::animation::all) {
        for (const double progress : progresses) {
            const auto path = resource.path();
            ASSERT_TRUE(path) << resource.name;
            auto view = ui::VectorAnimationView::fromFile(*path);
            ASSERT_TRUE(view->animation()) << resource.name;
            view->setCurrentProgress(progress);
            view->setContentMode(ui::ContentMode::scaleAspectFit);
            // Tall ones are shown smaller so that a row fits the sheet.
            const Size own = view->animation()->size();
            const double fit = std::min(1.0, 300 / own.height);
            char caption[64];
            std::snprintf(caption, sizeof caption, "%s %.2f", std::string(resource.name).c_str(), progress);
            cells.push_back(
                {view, nameLabel(caption), {std::round(own.width * fit), std::round(own.height * fit)}});
            what.emplace_back(resource.name, progress);
        }
    }
    const Sheet sheet(cells, 1000, 2);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (what[i].second == 0.5) {
            EXPECT_GT(sheet.drawnPixels(sheet.contentFrames[i]), 0u) << what[i].first;
        }
    }
}

} // namespace
} // namespace pellwyn
