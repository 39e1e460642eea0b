// A link checked against the generic syntax (RFC 3986) and split into its parts; nothing else is a link.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Url {
public:
    // Nothing unless the text is a scheme, ":", and characters a link may hold (unreserved, reserved or
    // "%" with two hex digits): a blank, a non-ASCII letter or a stray "%" makes it no link.
    static std::optional<Url> parse(std::string_view text);

    bool operator==(const Url&) const = default;

    const std::string& absoluteString() const { return text_; }
    // Lower-cased.
    const std::string& scheme() const { return scheme_; }
    // The authority's host, when the link has an authority ("//host").
    const std::optional<std::string>& host() const { return host_; }
    const std::string& path() const { return path_; }
    // Without the "?".
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }

private:
    Url() = default;

    std::string text_;
    std::string scheme_;
    std::optional<std::string> host_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

} // namespace platform
