/*
 * Splits a URI text into its components, builds one from parts, writes one back and form-encodes
 * single query values. Parsing eats its view from the left, and each step leaves the next
 * delimiter at the front. A missing component and an empty one stay distinct, which lets toString
 * restore the text.
 */
#include "models/Uri.h"

#include <algorithm>

namespace drevik::models {

Uri Uri::parse(std::string_view text) {
    Uri uri;
    // Appendix B of RFC 3986: ^(([^:/?#]+):)?(//([^/?#]*))?([^?#]*)(\?([^#]*))?(#(.*))?
    const auto schemeEnd = text.find_first_of(":/?#");
    // A colon ends a scheme only if it comes before any "/", "?" or "#" and has text ahead of it:
    // "a/b:c" has no scheme, while "localhost:80" gives scheme "localhost" and path "80".
    if (schemeEnd != std::string_view::npos && schemeEnd > 0 && text[schemeEnd] == ':') {
        uri.scheme = std::string(text.substr(0, schemeEnd));
        text.remove_prefix(schemeEnd + 1);
    }
    if (text.starts_with("//")) {
        text.remove_prefix(2);
        // With no delimiter left the search gives npos; min cuts that to the remaining length, the
        // most remove_prefix may take.
        const auto end = std::min(text.find_first_of("/?#"), text.size());
        uri.authority = std::string(text.substr(0, end));
        text.remove_prefix(end);
    }
    const auto pathEnd = std::min(text.find_first_of("?#"), text.size());
    uri.path = std::string(text.substr(0, pathEnd));
    text.remove_prefix(pathEnd);
    if (text.starts_with('?')) {
        const auto end = std::min(text.find('#'), text.size());
        // end counts the leading "?" too: "?a=1#top" has end 4 and yields the three characters
        // "a=1".
        uri.query = std::string(text.substr(1, end - 1));
        text.remove_prefix(end);
    }
    if (text.starts_with('#')) {
        uri.fragment = std::string(text.substr(1));
    }
    return uri;
}

Uri Uri::fromParts(std::optional<std::string> scheme, std::string host, std::optional<int> port,
                   std::string path, std::optional<std::string> query,
                   std::optional<std::string> fragment) {
    Uri uri;
    uri.scheme = std::move(scheme);
    uri.authority = port ? host + ":" + std::to_string(*port) : std::move(host);
    if (!path.empty() && path.front() != '/') {
        path.insert(path.begin(), '/');
    }
    uri.path = std::move(path);
    uri.query = std::move(query);
    uri.fragment = std::move(fragment);
    return uri;
}

std::string Uri::toString() const {
    std::string text;
    if (scheme) {
        text += *scheme;
        text += ':';
    }
    if (authority) {
        text += "//";
        text += *authority;
    }
    text += path;
    if (query) {
        text += '?';
        text += *query;
    }
    if (fragment) {
        text += '#';
        text += *fragment;
    }
    return text;
}

std::string encodeQueryComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // A negative char would make the shift below index outside kHex; as an unsigned byte, 0xC3
        // gives "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
            byte == '~') {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace drevik::models
