// One choice of an alert: a title, a style and the handler that runs once the alert has closed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

enum class AlertActionStyle { defaultStyle, cancel, destructive };

class AlertAction {
public:
    using Handler = std::function<void(AlertAction&)>;

    static std::shared_ptr<AlertAction> make(std::optional<std::string> title, AlertActionStyle style,
                                             Handler handler = {});
    AlertAction(std::optional<std::string> title, AlertActionStyle style, Handler handler);

    const std::optional<std::string>& title() const { return title_; }
    AlertActionStyle style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Runs the handler, if any; the alert calls this once, after it has been dismissed.
    void perform();

private:
    std::optional<std::string> title_;
    AlertActionStyle style_;
    Handler handler_;
    bool enabled_ = true;
};

} // namespace ui
