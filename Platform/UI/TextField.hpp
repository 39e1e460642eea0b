// A one-line editable text: placeholder, font, colours, focus with desktop text input, and editing events.
#pragma once

#include "Platform/UI/Control.hpp"
#include "Platform/UI/TextLayout.hpp"

#include <functional>
#include <optional>
#include <string>

namespace ui {

// Which typed letters the keyboard capitalises by itself.
enum class TextAutocapitalizationType { none, words, sentences, allCharacters };
// Whether the keyboard may correct what is typed (`automatic`: as it sees fit).
enum class TextAutocorrectionType { automatic, no, yes };

class TextField : public Control {
public:
    explicit TextField(const Rect& frame = {});

    const std::string& text() const { return text_; }
    // Sets the text from code: moves the caret to the end and sends no editing events.
    void setText(std::string text);
    const std::optional<std::string>& placeholder() const { return placeholder_; }
    void setPlaceholder(std::optional<std::string> placeholder);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    Color placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    // Space between the bounds and the text, in points.
    EdgeInsets textInsets() const { return insets_; }
    void setTextInsets(const EdgeInsets& insets);
    // Applied to what the player types, never to `setText`: a letter typed at the start of the text, of a
    // word or of a sentence, or every letter, becomes a capital. Sentences by default.
    TextAutocapitalizationType autocapitalizationType() const { return autocapitalization_; }
    void setAutocapitalizationType(TextAutocapitalizationType type) { autocapitalization_ = type; }
    // A desktop keyboard offers no corrections, so what is typed stays as typed whatever this says; the
    // setting is kept for whoever asks.
    TextAutocorrectionType autocorrectionType() const { return autocorrection_; }
    void setAutocorrectionType(TextAutocorrectionType type) { autocorrection_ = type; }
    // Characters before the caret.
    std::size_t caret() const { return caret_; }
    bool isEditing() const { return isFirstResponder(); }

    // Asked when the player presses return; true ends editing. Without it, return ends editing.
    std::function<bool(TextField&)> shouldReturn;

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    void insertText(const std::string& text) override;
    void keyPressed(Key key) override;

    Size intrinsicContentSize() const override;
    void draw(Canvas& canvas, const Rect& bounds) const override;

protected:
    void endTracking(const Touch& touch) override;
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    TextLayout layout(const std::string& text, const Color& color) const;
    // The typed text with the letters the autocapitalisation makes capitals, given what precedes it.
    std::string autocapitalized(const std::string& typed, const std::string& before) const;
    void edited();

    std::string text_;
    std::optional<std::string> placeholder_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    Color placeholderColor_ = Color::white(0.24, 0.3);
    TextAlignment alignment_ = TextAlignment::natural;
    EdgeInsets insets_;
    std::size_t caret_ = 0;
    TextAutocapitalizationType autocapitalization_ = TextAutocapitalizationType::sentences;
    TextAutocorrectionType autocorrection_ = TextAutocorrectionType::automatic;
};

} // namespace ui
