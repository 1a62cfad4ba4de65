/*
 * Decodes the two destination rule answers, one into records and the other into texts, and writes
 * each back under "list". Both factories fill the typed list from the body first and then move the
 * body into data_, which data() later returns.
 */
#include "link/api/DestinationFilterResponses.h"

#include "link/api/JsonBuild.h"
#include "link/api/LinkHelpers.h"
#include "models/JsonFields.h"

namespace drevik::link {

using models::Json;
using models::JsonFields;
using models::JsonValue;

PGetParseDestFilterResponse PGetParseDestFilterResponse::fromJson(Json body) {
    PGetParseDestFilterResponse response;
    response.list = models::decodeList<models::DrevikPlatformDestinationConstraints>(
        JsonFields(body, "PGetParseDestFilterResponse").requiredArray("list"),
        models::DrevikPlatformDestinationConstraints::fromJson);
    // The move comes last because the decoding above reads from body.
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetParseDestFilterResponse::toJson() const {
    return keyValue("list", toJsonList(list));
}

PGetSerialiseDestFilterResponse PGetSerialiseDestFilterResponse::fromJson(Json body) {
    PGetSerialiseDestFilterResponse response;
    // Items need not be strings: each is taken in its text form, so 3 becomes "3".
    response.list = listDynamicToListString(
        JsonFields(body, "PGetSerialiseDestFilterResponse").requiredArray("list"));
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetSerialiseDestFilterResponse::toJson() const {
    return keyValue("list", list);
}

}  // namespace drevik::link
