#include "Platform/Core/JsonReading.hpp"

#include <nlohmann/json.hpp>

#include <cstring>
#include <new>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Reports quote at most this much of what they found, in printable ASCII: a hostile text must not put
// control sequences on a terminal or broken UTF-8 into a report.
constexpr std::size_t excerptLength = 120;

std::string excerpt(std::string_view text) {
    std::string result;
    for (const char c : text.substr(0, excerptLength)) {
        result += c >= ' ' && c <= '~' ? c : '?';
    }
    if (text.size() > excerptLength) {
        result += "...";
    }
    return result;
}

// Builds a document from the parser's events with an explicit stack: nothing recurses, every finished
// value is moved (never copied) into its parent, and an object's members are gathered in a list (with a
// key index once it is long), so neither a deep nor a wide document costs more than its size.
template <class Document>
class DocumentBuilder {
public:
    using number_integer_t = typename Document::number_integer_t;
    using number_unsigned_t = typename Document::number_unsigned_t;
    using number_float_t = typename Document::number_float_t;
    using string_t = typename Document::string_t;
    using binary_t = typename Document::binary_t;

    bool null() { return add(Document(nullptr)); }
    bool boolean(bool value) { return add(Document(value)); }
    bool number_integer(number_integer_t value) { return add(Document(value)); }
    bool number_unsigned(number_unsigned_t value) { return add(Document(value)); }
    bool number_float(number_float_t value, const string_t& text) {
        // The library reads an integer that fits no 64-bit type as the nearest double; −2^63 − 1 would
        // then pass for −2^63. Only a number written with a fraction or an exponent is a double.
        if (text.find_first_of(".eE") == string_t::npos) {
            return fail("integer " + excerpt(text) + " is outside the 64-bit range");
        }
        return add(Document(value));
    }
    bool string(string_t& value) { return add(Document(std::move(value))); }
    bool binary(binary_t&) { return fail("binary values are not JSON"); }

    bool start_object(std::size_t) { return open(Frame::Kind::object); }
    bool key(string_t& key) {
        frames_[depth_ - 1].key = std::move(key);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Frame::Kind::array); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        // The library's message names the byte and quotes the token; the token may be long.
        std::string message = error.what();
        if (const auto end = message.find("] ");
            message.rfind("[json.exception.", 0) == 0 && end != message.npos) {
            message.erase(0, end + 2);
        }
        if (error_.empty()) {
            error_ = excerpt(message) + " (byte " + std::to_string(position) + ")";
        }
        return false;
    }

    const std::string& error() const { return error_; }
    Document take() { return std::move(root_); }

private:
    // One open array or object. Frames stay allocated for the next value at their depth, so a document of
    // many small values does not allocate for each.
    struct Frame {
        enum class Kind { object, array };
        Kind kind = Kind::array;
        // Arrays: the elements so far.
        std::vector<Document> elements;
        // Objects: the members in first-seen order, the key being read, and where each key stands once
        // there are too many members to look through.
        std::vector<std::pair<string_t, Document>> members;
        string_t key;
        std::unordered_map<string_t, std::size_t> positions;
    };

    // Objects up to this size find a repeated key by looking through their members.
    static constexpr std::size_t indexFrom = 16;

    bool fail(std::string reason) {
        if (error_.empty()) {
            error_ = std::move(reason);
        }
        return false;
    }

    bool open(typename Frame::Kind kind) {
        if (depth_ >= JsonReading::maximumDepth) {
            return fail("nested deeper than " + std::to_string(JsonReading::maximumDepth) + " levels");
        }
        if (depth_ == frames_.size()) {
            frames_.emplace_back();
        }
        frames_[depth_++].kind = kind;
        return true;
    }

    bool close() {
        Frame& frame = frames_[--depth_];
        Document value;
        if (frame.kind == Frame::Kind::array) {
            value = Document(nlohmann::detail::value_t::array);
            value.template get_ref<typename Document::array_t&>() =
                typename Document::array_t(std::make_move_iterator(frame.elements.begin()),
                                           std::make_move_iterator(frame.elements.end()));
            frame.elements.clear();
        } else {
            value = Document(nlohmann::detail::value_t::object);
            auto& members = value.template get_ref<typename Document::object_t&>();
            if constexpr (std::is_same_v<Document, nlohmann::ordered_json>) {
                // Room for every member at once: growing would copy each member's whole value.
                members.reserve(frame.members.size());
                for (auto& [key, member] : frame.members) {
                    members.emplace_back(std::move(key), std::move(member));
                }
            } else {
                for (auto& [key, member] : frame.members) {
                    members.emplace(std::move(key), std::move(member));
                }
            }
            frame.members.clear();
            frame.positions.clear();
        }
        return add(std::move(value));
    }

    bool add(Document&& value) {
        if (depth_ == 0) {
            root_ = std::move(value);
            return true;
        }
        Frame& frame = frames_[depth_ - 1];
        if (frame.kind == Frame::Kind::array) {
            frame.elements.push_back(std::move(value));
            return true;
        }
        if (const auto earlier = find(frame)) {
            frame.members[*earlier].second = std::move(value);
            return true;
        }
        if (!frame.positions.empty() || frame.members.size() == indexFrom) {
            if (frame.positions.empty()) {
                for (std::size_t index = 0; index < frame.members.size(); ++index) {
                    frame.positions.emplace(frame.members[index].first, index);
                }
            }
            frame.positions.emplace(frame.key, frame.members.size());
        }
        frame.members.emplace_back(std::move(frame.key), std::move(value));
        return true;
    }

    // Where the key being read already stands in its object.
    static std::optional<std::size_t> find(const Frame& frame) {
        if (!frame.positions.empty()) {
            const auto found = frame.positions.find(frame.key);
            return found == frame.positions.end() ? std::nullopt : std::optional<std::size_t>(found->second);
        }
        for (std::size_t index = 0; index < frame.members.size(); ++index) {
            if (frame.members[index].first == frame.key) {
                return index;
            }
        }
        return std::nullopt;
    }

    std::vector<Frame> frames_;
    std::size_t depth_ = 0;
    Document root_;
    std::string error_;
};

template <class Document>
Document readDocument(std::string_view text) {
    if (text.size() > JsonReading::maximumBytes) {
        throw JsonReading::Error("larger than " + std::to_string(JsonReading::maximumBytes >> 20) + " MiB (" +
                                 std::to_string(text.size()) + " bytes)");
    }
    // The library takes a NUL byte for the end of the text and would ignore what follows it.
    if (const void* nul = text.empty() ? nullptr : std::memchr(text.data(), 0, text.size())) {
        throw JsonReading::Error("a NUL byte at byte " +
                                 std::to_string(static_cast<const char*>(nul) - text.data()));
    }
    DocumentBuilder<Document> builder;
    bool complete = false;
    try {
        complete = Document::sax_parse(text.begin(), text.end(), &builder,
                                       nlohmann::detail::input_format_t::json, true);
    } catch (const nlohmann::detail::exception& error) {
        throw JsonReading::Error(excerpt(error.what()));
    } catch (const std::bad_alloc&) {
        throw JsonReading::Error("out of memory");
    }
    if (!complete) {
        throw JsonReading::Error(builder.error().empty() ? std::string("malformed JSON") : builder.error());
    }
    return builder.take();
}

} // namespace

nlohmann::json JsonReading::read(std::string_view text) {
    return readDocument<nlohmann::json>(text);
}

nlohmann::ordered_json JsonReading::readOrdered(std::string_view text) {
    return readDocument<nlohmann::ordered_json>(text);
}

} // namespace platform
