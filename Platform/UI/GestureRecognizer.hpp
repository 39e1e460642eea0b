// Watches the touches of a view (and its subviews) and fires its actions when it recognises its gesture.
#pragma once

#include "Platform/UI/Touch.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class View;

enum class GestureRecognizerState { possible, began, changed, recognized, cancelled, failed };

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;

    explicit GestureRecognizer(Action action = {});
    virtual ~GestureRecognizer() = default;
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    void addAction(Action action);
    GestureRecognizerState state() const { return state_; }
    View* view() const { return view_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // When recognised, the view's own touches are cancelled instead of ending.
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    // Where the gesture is, in the view's coordinates (null: the window's).
    Point locationIn(const View* view) const;

    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);
    // Back to `possible` once every touch is gone.
    virtual void reset();

protected:
    // Moves to a state; began, changed and recognized fire the actions, and so does cancelling a running one.
    void setState(GestureRecognizerState state);
    const TouchSet& trackedTouches() const { return touches_; }

private:
    friend class View;
    friend class Window;
    View* view_ = nullptr;
    std::vector<Action> actions_;
    GestureRecognizerState state_ = GestureRecognizerState::possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    TouchSet touches_;
};

// Recognises a touch that goes down and lifts without travelling far.
class TapGestureRecognizer : public GestureRecognizer {
public:
    // How far a finger may wander, in points, and still tap.
    static constexpr double allowableMovement = 10;

    using GestureRecognizer::GestureRecognizer;

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = std::max(1, taps); }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    int tapsRequired_ = 1;
    Point start_;
};

} // namespace ui
