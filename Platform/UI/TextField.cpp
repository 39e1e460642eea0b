/*
 * Edits and draws a single line of text with its own caret. A touch that ends inside gives the
 * field focus; while it has focus, insertText and keyPressed change text_ and caret_ together and
 * then call edited(), which asks for a redraw and a new size and sends editingChanged. setText
 * bypasses that path and so sends no event. caret_ counts characters, not bytes, and has to stay
 * between 0 and the length of text_. Nothing laid out is kept: intrinsicContentSize and draw build
 * their layouts afresh from the current fields.
 */
#include "Platform/UI/TextField.hpp"

#include "Platform/UI/TextCase.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

TextField::TextField(const Rect& frame) : Control(frame) {}

void TextField::setText(std::string text) {
    // Setting the text it already has changes nothing, so the caret stays where it was instead of
    // jumping to the end.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    caret_ = AttributedString::characterCount(text_);
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

void TextField::setPlaceholder(std::optional<std::string> placeholder) {
    if (placeholder == placeholder_) {
        return;
    }
    placeholder_ = std::move(placeholder);
    setNeedsDisplay();
}

void TextField::setFont(const Font& font) {
    if (font == font_) {
        return;
    }
    font_ = font;
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

// Colour has no bearing on the size, so a redraw is enough here, unlike in setFont and
// setTextInsets.
void TextField::setTextColor(Color color) {
    if (color == textColor_) {
        return;
    }
    textColor_ = color;
    setNeedsDisplay();
}

void TextField::setPlaceholderColor(Color color) {
    if (color == placeholderColor_) {
        return;
    }
    placeholderColor_ = color;
    setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment) {
    if (alignment == alignment_) {
        return;
    }
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextField::setTextInsets(const EdgeInsets& insets) {
    if (insets == insets_) {
        return;
    }
    insets_ = insets;
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

void TextField::endTracking(const Touch& touch) {
    if (isInsideForTracking(touch.locationIn(this))) {
        becomeFirstResponder();
    }
}

void TextField::didBecomeFirstResponder() {
    // Each time focus arrives the caret starts at the end, wherever it stood before.
    caret_ = AttributedString::characterCount(text_);
    setNeedsDisplay();
    sendActions(ControlEvent::editingDidBegin);
}

void TextField::didResignFirstResponder() {
    setNeedsDisplay();
    sendActions(ControlEvent::editingDidEnd);
}

// Call it last, once text_ and caret_ agree, because handlers of editingChanged may read both.
void TextField::edited() {
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
    sendActions(ControlEvent::editingChanged);
}

void TextField::insertText(const std::string& text) {
    // One line only: line breaks typed or pasted become nothing.
    std::string clean;
    // Going byte by byte is sound in UTF-8: the bytes of a longer character are all 0x80 or above,
    // so none can pass for a line break.
    for (char c : text) {
        if (c != '\n' && c != '\r') {
            clean += c;
        }
    }
    if (clean.empty() || !isFirstResponder()) {
        return;
    }
    const std::size_t length = AttributedString::characterCount(text_);
    const std::string before = AttributedString::substring(text_, 0, caret_);
    const std::string after = AttributedString::substring(text_, caret_, length - caret_);
    clean = autocapitalized(clean, before);
    text_ = before + clean + after;
    // Counted after capitalising, which can lengthen the text: a typed "ß" may go in as "SS" and
    // move the caret by two.
    caret_ += AttributedString::characterCount(clean);
    edited();
}

std::string TextField::autocapitalized(const std::string& typed, const std::string& before) const {
    if (autocapitalization_ == TextAutocapitalizationType::none) {
        return typed;
    }
    if (autocapitalization_ == TextAutocapitalizationType::allCharacters) {
        return uppercased(typed);
    }
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    std::string result;
    std::string text = before;
    const std::size_t count = AttributedString::characterCount(typed);
    // Each added character joins `text`, so the next one is judged by what now precedes it. With
    // sentences, typing " you" after "Hi." gives " You": the space follows a full stop directly
    // and stays, then "y" follows a space whose last non-space is the full stop.
    for (std::size_t i = 0; i < count; ++i) {
        const std::string character = AttributedString::substring(typed, i, 1);
        bool capital = text.empty() || isSpace(text.back());
        if (capital && autocapitalization_ == TextAutocapitalizationType::sentences) {
            // A sentence starts at the beginning, or after its end mark and a space.
            const auto last = text.find_last_not_of(" \t");
            capital = last == std::string::npos ||
                      std::string_view(".!?").find(text[last]) != std::string_view::npos;
        }
        const std::string added = capital ? uppercased(character) : character;
        result += added;
        text += added;
    }
    return result;
}

void TextField::keyPressed(Key key) {
    if (!isFirstResponder()) {
        return;
    }
    const std::size_t length = AttributedString::characterCount(text_);
    switch (key) {
    case Key::backspace:
        // At the start there is nothing to remove, and no event is sent. With "abc" and the caret
        // at 2, the halves "a" and "c" are joined and the caret goes to 1.
        if (caret_ > 0) {
            text_ = AttributedString::substring(text_, 0, caret_ - 1) +
                    AttributedString::substring(text_, caret_, length - caret_);
            --caret_;
            edited();
        }
        break;
    case Key::deleteForward:
        // The character after the caret goes, so the caret keeps its place.
        if (caret_ < length) {
            text_ = AttributedString::substring(text_, 0, caret_) +
                    AttributedString::substring(text_, caret_ + 1, length - caret_ - 1);
            edited();
        }
        break;
    case Key::left:
        caret_ = caret_ > 0 ? caret_ - 1 : 0;
        setNeedsDisplay();
        break;
    case Key::right:
        caret_ = std::min(length, caret_ + 1);
        setNeedsDisplay();
        break;
    case Key::home:
        caret_ = 0;
        setNeedsDisplay();
        break;
    case Key::end:
        caret_ = length;
        setNeedsDisplay();
        break;
    case Key::enter: {
        // Holds the field through the callbacks below, any of which may drop the last outside
        // reference to it.
        auto self = weak_from_this().lock();
        // When shouldReturn answers false, the field keeps focus and no event goes out. Otherwise
        // editingDidEndOnExit is sent before focus is given up.
        if (!shouldReturn || shouldReturn(*this)) {
            sendActions(ControlEvent::editingDidEndOnExit);
            resignFirstResponder();
        }
        break;
    }
    case Key::escape:
        resignFirstResponder();
        break;
    default:
        break;
    }
}

// No maxWidth is set, so the line is neither wrapped nor shortened; draw scrolls and clips it
// instead. Line breaks that came in through setText are shown as spaces, because the layout joins
// its lines into one.
TextLayout TextField::layout(const std::string& text, const Color& color) const {
    TextLayoutOptions options;
    options.font = font_;
    options.color = color;
    options.alignment = alignment_;
    options.numberOfLines = 1;
    return TextLayout::make(AttributedString(text), options);
}

Size TextField::intrinsicContentSize() const {
    const std::string& shown = text_.empty() ? placeholder_.value_or("") : text_;
    // With neither text nor placeholder a space is measured: it is trimmed away, leaving no width
    // but the height of the font's line.
    const Size size = layout(shown.empty() ? " " : shown, textColor_).size();
    // Rounded up to whole points so a fraction is not cut off: 40.2 of text with 16 of insets
    // gives 57.
    return {std::ceil(size.width + insets_.horizontal()), std::ceil(size.height + insets_.vertical())};
}

void TextField::draw(Canvas& canvas, const Rect& bounds) const {
    const Rect box = bounds.inset(insets_);
    const bool showPlaceholder = text_.empty() && placeholder_;
    const TextLayout text =
        layout(showPlaceholder ? *placeholder_ : text_, showPlaceholder ? placeholderColor_ : textColor_);
    const TextLayout beforeCaret = layout(AttributedString::substring(text_, 0, caret_), textColor_);
    const double lineHeight = text.lines().empty() ? font_.pointSize : text.lines().front().height;
    const double ascent = text.lines().empty() ? font_.pointSize : text.lines().front().ascent;
    double offset = 0;
    if (!text.lines().empty()) {
        offset = text.lineOffset(text.lines().front(), box.width());
    }
    double caretX = showPlaceholder ? offset : offset + beforeCaret.size().width;
    // Long text scrolls so the caret stays in view.
    double scroll = 0;
    // The caret is 2 points wide and must fit inside the box. In a box 100 wide, a caret at 130
    // scrolls the text by 32 and is drawn at 98.
    if (isFirstResponder() && caretX > box.width() - 2) {
        scroll = caretX - (box.width() - 2);
    }
    CanvasStateSaver saver(canvas);
    // Scrolled text runs past the box on the left, and long text on the right; the clip hides both
    // until the saver restores the canvas.
    canvas.clip(box);
    const double top = box.midY() - lineHeight / 2;
    for (const auto& line : text.lines()) {
        for (const auto& fragment : line.fragments) {
            canvas.drawScaled(*fragment.run, {box.minX() + offset - scroll + fragment.x, top + ascent},
                              fragment.color);
        }
    }
    if (isFirstResponder()) {
        caretX -= scroll;
        canvas.fillRect(Rect::make(box.minX() + caretX, top, 2, lineHeight), tintColor());
    }
}

} // namespace ui
