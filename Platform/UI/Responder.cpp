/*
 * Passes each touch and key event unchanged up the responder chain, one link per call, until an
 * override keeps it or a responder with no next one lets it drop.
 */
#include "Platform/UI/Responder.hpp"

namespace ui {

void Responder::touchesBegan(const TouchSet& touches, const Event& event) {
    if (auto* next = nextResponder()) {
        next->touchesBegan(touches, event);
    }
}

void Responder::touchesMoved(const TouchSet& touches, const Event& event) {
    if (auto* next = nextResponder()) {
        next->touchesMoved(touches, event);
    }
}

void Responder::touchesEnded(const TouchSet& touches, const Event& event) {
    if (auto* next = nextResponder()) {
        next->touchesEnded(touches, event);
    }
}

void Responder::touchesCancelled(const TouchSet& touches, const Event& event) {
    if (auto* next = nextResponder()) {
        next->touchesCancelled(touches, event);
    }
}

// An override that does not call this version ends the text's way up the chain.
void Responder::insertText(const std::string& text) {
    if (auto* next = nextResponder()) {
        next->insertText(text);
    }
}

void Responder::keyPressed(Key key) {
    if (auto* next = nextResponder()) {
        next->keyPressed(key);
    }
}

} // namespace ui
