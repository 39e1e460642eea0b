// Under the settings list: the zigzag picture and, at the bottom, the program's version.
#pragma once

#include "Platform/UI/CollectionReusableView.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/Label.hpp"

#include <memory>
#include <string>

namespace pellwyn {

class SettingsCollectionFooterView : public ui::CollectionReusableView {
public:
    // The footer's height in the list.
    static constexpr double height = 75;

    explicit SettingsCollectionFooterView(const ui::Rect& frame = {});

    const std::string& version() const { return version_; }
    void setVersion(std::string version);

    const std::shared_ptr<ui::ImageView>& zigzagView() const { return zigzagView_; }
    const std::shared_ptr<ui::Label>& versionLabel() const { return versionLabel_; }

private:
    std::string version_;
    std::shared_ptr<ui::ImageView> zigzagView_;
    std::shared_ptr<ui::Label> versionLabel_ = std::make_shared<ui::Label>();
};

} // namespace pellwyn
