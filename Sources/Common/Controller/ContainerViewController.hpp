// A screen that shows one child screen filling it, and can swap it for another.
#pragma once

#include "Sources/Common/Controller/BaseViewController.hpp"

#include <memory>

namespace pellwyn {

class ContainerViewController : public BaseViewController {
public:
    explicit ContainerViewController(std::shared_ptr<ui::ViewController> rootViewController);

    const std::shared_ptr<ui::ViewController>& rootViewController() const { return rootViewController_; }
    // The old child leaves first; the new one is embedded unless it already has a parent.
    void setRootViewController(std::shared_ptr<ui::ViewController> root);

protected:
    void viewDidLoad() override;

private:
    void embedRootIfFree();

    std::shared_ptr<ui::ViewController> rootViewController_;
};

} // namespace pellwyn
