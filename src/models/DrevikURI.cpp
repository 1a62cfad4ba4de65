/*
 * Builds the address of a service from its JSON record. The text of "localIP" is kept as strUrl in
 * both cases, while uri is either assembled part by part from the first item of "localURIs" or
 * parsed from that text. JsonFields does the checking, so a missing or mistyped key leaves as a
 * JsonDecodeError and no half-filled address is returned.
 */
#include "models/DrevikURI.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

namespace {
constexpr const char* kUriRecord = "DrevikURI";

// A list repeats its key once per item, so {"a": [1, 2], "b": "x"} gives a=1&a=2&b=x. An empty
// list adds no pair, and a null value becomes the text "null".
std::optional<std::string> queryFrom(const Json& queries) {
    std::string query;
    const auto add = [&query](const std::string& key, const Json& value) {
        if (!query.empty()) {
            query += '&';
        }
        query += encodeQueryComponent(key);
        query += '=';
        query += encodeQueryComponent(textForm(value));
    };
    for (const auto& [key, value] : queries.items()) {
        if (value.is_array()) {
            for (const Json& item : value) {
                add(key, item);
            }
        } else {
            add(key, value);
        }
    }
    return query;
}

Uri uriFromItem(const Json& item) {
    const JsonFields fields(item, kUriRecord);
    const std::string ip = fields.requiredString("ip");
    auto scheme = fields.optionalString("scheme");
    // "ip" stands in for the host only when "host" is absent or null, yet it is required even when
    // "host" is given.
    std::string host = fields.stringOr("host", ip);
    const auto port = fields.optionalInt("port");
    std::string path = fields.stringOr("path", "");
    std::optional<std::string> query;
    // An empty object leaves the query absent instead of present but empty.
    if (const Json* queries = fields.optionalObject("queries"); queries && !queries->empty()) {
        query = queryFrom(*queries);
    }
    std::optional<std::string> fragment = fields.optionalString("fragment");
    if (fragment && fragment->empty()) {
        fragment.reset();
    }
    return Uri::fromParts(std::move(scheme), std::move(host), port, std::move(path),
                          std::move(query), std::move(fragment));
}
}  // namespace

DrevikURI DrevikURI::fromServiceRecord(const Json& record) {
    const JsonFields fields(record, kUriRecord);
    DrevikURI uri;
    uri.strUrl = fields.requiredString("localIP");
    if (const Json* list = fields.optionalArray("localURIs")) {
        if (list->empty()) {
            fields.fail("localURIs", "is an empty list");
        }
        uri.uri = uriFromItem(list->front());
    } else {
        uri.uri = Uri::parse(uri.strUrl);
    }
    return uri;
}

}  // namespace drevik::models
