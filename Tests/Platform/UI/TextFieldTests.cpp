/*
 * Drives a text field through a test window by taps, typed text and keys, and checks its text,
 * caret, focus and the events it sends. Every test builds its own FieldFixture, whose window
 * callback and field actions append to two lists, so a test can compare the whole order of what
 * happened and not just the final state. Typed text reaches the field only once a tap has given it
 * the focus, so the tap has to come before the typing.
 */
#include "Platform/UI/TextField.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

using testing::TestScreen;

struct FieldFixture {
    TestScreen screen;
    std::shared_ptr<TextField> field = std::make_shared<TextField>(Rect::make(20, 100, 300, 44));
    std::vector<std::string> events;
    std::vector<bool> textInput;
    FieldFixture() {
        // Typed as typed, unless a test asks for capitals.
        field->setAutocapitalizationType(TextAutocapitalizationType::none);
        screen.window().addSubview(field);
        // Records the window asking for text input to go on or off; a test expects one true on
        // focus and one false when the focus goes.
        screen.window().onTextInputChanged = [this](bool on) { textInput.push_back(on); };
        const std::pair<ControlEvents, const char*> names[] = {{ControlEvent::editingDidBegin, "begin"},
                                                               {ControlEvent::editingChanged, "changed"},
                                                               {ControlEvent::editingDidEnd, "end"},
                                                               {ControlEvent::editingDidEndOnExit, "exit"}};
        for (const auto& [event, name] : names) {
            std::string label = name;
            // The action runs long after this loop, so it keeps its own copy of the label. It also
            // holds the fixture's address, so a fixture must stay where it was built.
            field->addAction([this, label](Control&) { events.push_back(label); }, event);
        }
    }
};

TEST(TextFieldTest, TapFocusesAndTypingEditsAtTheCaret) {
    FieldFixture f;
    f.screen.window().sendText("ignored");
    EXPECT_EQ(f.field->text(), "");
    f.screen.tap({100, 120});
    EXPECT_TRUE(f.field->isEditing());
    f.screen.window().sendText("bord");
    // Two steps left put the caret between "bo" and "rd", so the "a" makes "board".
    f.screen.window().sendKey(Key::left);
    f.screen.window().sendKey(Key::left);
    f.screen.window().sendText("a");
    f.screen.window().sendKey(Key::end);
    // One two-byte letter and a newline: the newline is not inserted, and the first backspace
    // below takes away both bytes of the letter. The second then turns "board" into "boar".
    f.screen.window().sendText("\xC3\xA9\n");
    f.screen.window().sendKey(Key::backspace);
    f.screen.window().sendKey(Key::backspace);
    EXPECT_EQ(f.field->text(), "boar");
    // Five changes: "bord", "a", the accented letter and two backspaces. Moving the caret sends
    // nothing, nor does the text sent before the tap.
    EXPECT_EQ(f.events,
              (std::vector<std::string>{"begin", "changed", "changed", "changed", "changed", "changed"}));
    EXPECT_EQ(f.textInput, (std::vector<bool>{true}));
}

TEST(TextFieldTest, AutocapitalisationCapitalisesTypedLettersOnly) {
    struct Case {
        TextAutocapitalizationType type;
        // Chunks are sent one by one, so a rule has to look at the text already in the field: "
        // two" gets its capital from the "?" that ended the chunk before.
        std::vector<std::string> typed;
        std::string text;
    };
    const Case cases[] = {
        {TextAutocapitalizationType::none, {"my board. next"}, "my board. next"},
        {TextAutocapitalizationType::sentences, {"my board. next! one?", " two"}, "My board. Next! One? Two"},
        {TextAutocapitalizationType::sentences, {"m", "y", " ", "b"}, "My b"},
        {TextAutocapitalizationType::sentences, {"v1.2 é"}, "V1.2 é"},
        {TextAutocapitalizationType::words, {"my board", " ", "élan"}, "My Board Élan"},
        {TextAutocapitalizationType::allCharacters, {"straße 2"}, "STRASSE 2"},
    };
    for (const auto& c : cases) {
        FieldFixture f;
        f.field->setAutocapitalizationType(c.type);
        f.screen.tap({100, 120});
        for (const auto& chunk : c.typed) {
            f.screen.window().sendText(chunk);
        }
        EXPECT_EQ(f.field->text(), c.text) << static_cast<int>(c.type);
        // Capitals can lengthen the text: eight typed characters become the nine of "STRASSE 2",
        // and the caret must stand after the ninth.
        EXPECT_EQ(f.field->caret(), AttributedString::characterCount(c.text));
        // Text set from code stays as given.
        f.field->setText("from code. as is");
        EXPECT_EQ(f.field->text(), "from code. as is");
    }
    // Correction is a request to the keyboard; a desktop keyboard changes nothing.
    FieldFixture f;
    EXPECT_EQ(f.field->autocorrectionType(), TextAutocorrectionType::automatic);
    f.field->setAutocorrectionType(TextAutocorrectionType::yes);
    f.screen.tap({100, 120});
    f.screen.window().sendText("teh bord");
    EXPECT_EQ(f.field->text(), "teh bord");
    EXPECT_EQ(f.field->autocorrectionType(), TextAutocorrectionType::yes);
}

TEST(TextFieldTest, ReturnEndsEditingUnlessTheOwnerSaysNo) {
    FieldFixture f;
    bool allow = false;
    f.field->shouldReturn = [&](TextField&) { return allow; };
    f.screen.tap({100, 120});
    f.screen.window().sendKey(Key::enter);
    EXPECT_TRUE(f.field->isEditing());
    allow = true;
    f.screen.window().sendKey(Key::enter);
    EXPECT_FALSE(f.field->isEditing());
    // The refused return leaves no event at all. The accepted one sends "exit" before "end".
    EXPECT_EQ(f.events, (std::vector<std::string>{"begin", "exit", "end"}));
    EXPECT_EQ(f.textInput, (std::vector<bool>{true, false}));
}

TEST(TextFieldTest, LeavingTheWindowGivesUpTheFocus) {
    FieldFixture f;
    f.screen.tap({100, 120});
    // No return key is sent here: removal alone has to end the editing, clear the window's first
    // responder and turn text input off.
    f.field->removeFromSuperview();
    EXPECT_FALSE(f.field->isEditing());
    EXPECT_EQ(f.screen.window().firstResponder(), nullptr);
    EXPECT_EQ(f.textInput, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.events.back(), "end");
}

TEST(TextFieldTest, SettingTextFromCodeSendsNothing) {
    FieldFixture f;
    f.field->setText("board 7");
    EXPECT_TRUE(f.events.empty());
    // The caret goes to the end of the new text, after its seven characters.
    EXPECT_EQ(f.field->caret(), 7u);
    f.field->setEnabled(false);
    EXPECT_FALSE(f.field->becomeFirstResponder());
}

} // namespace
} // namespace ui
