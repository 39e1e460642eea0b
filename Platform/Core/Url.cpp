/*
 * Validates the whole text first and only then cuts it into parts, so the splitting code can rely
 * on a well-formed scheme and complete percent escapes. The parts are peeled off from the right:
 * fragment, query, then authority, and what remains is the path. Escapes are kept as written, not
 * decoded, and only the scheme changes case.
 */
#include "Platform/Core/Url.hpp"

#include <cctype>

namespace platform {

namespace {

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isLinkCharacter(char c) {
    static constexpr std::string_view other = "-._~:/?#[]@!$&'()*+,;=";
    return isAlpha(c) || isDigit(c) || other.find(c) != std::string_view::npos;
}

} // namespace

std::optional<Url> Url::parse(std::string_view text) {
    const auto colon = text.find(':');
    // Empty text has no colon and returns before text[0] is read.
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(text[0])) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = text[i];
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') {
            return std::nullopt;
        }
    }
    for (std::size_t i = colon + 1; i < text.size(); ++i) {
        if (text[i] == '%') {
            // Both digits must lie inside the text: "a:%4" has "%" at 2, and 2 + 2 >= 4 refuses
            // it.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) {
                return std::nullopt;
            }
            i += 2;
        } else if (!isLinkCharacter(text[i])) {
            return std::nullopt;
        }
    }

    Url url;
    url.text_ = std::string(text);
    for (std::size_t i = 0; i < colon; ++i) {
        url.scheme_.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))));
    }
    std::string_view rest = text.substr(colon + 1);
    // The fragment goes first because it may itself hold a "?": "a:b#c?d" has the fragment "c?d"
    // and no query.
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        url.fragment_ = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (const auto question = rest.find('?'); question != std::string_view::npos) {
        url.query_ = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        // User information ends at the last "@" and is dropped, so its own ":" cannot be taken for
        // the port's.
        if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
            authority.remove_prefix(at + 1);
        }
        // A port follows the last ":" unless the host is a bracketed address.
        if (const auto portColon = authority.rfind(':');
            portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos) {
            // "[::1]:80" is cut to "[::1]", while a plain "[::1]" stays whole because a "]"
            // follows its last colon.
            authority = authority.substr(0, portColon);
        }
        url.host_ = std::string(authority);
    }
    url.path_ = std::string(rest);
    return url;
}

} // namespace platform
