// Something that can handle touches and keys, passing what it does not handle to the next responder.
#pragma once

#include "Platform/UI/Touch.hpp"

#include <string>

namespace ui {

enum class Key { backspace, enter, escape, left, right, home, end, deleteForward, tab, other };

class Responder {
public:
    virtual ~Responder() = default;

    virtual Responder* nextResponder() const { return nullptr; }

    // By default each passes the touches on to the next responder.
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);

    // Text input, for the first responder.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual void insertText(const std::string& text);
    virtual void keyPressed(Key key);
};

} // namespace ui
