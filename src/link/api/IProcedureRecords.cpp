/*
 * Implements the requests and answers that carry no content: both write an empty object.
 */
#include <nlohmann/json.hpp>

#include "link/api/IProcedureRequest.h"
#include "link/api/IProcedureResponse.h"
#include "models/JsonFields.h"

namespace drevik::link {

models::Json PEmptyRequest::toJson() const {
    return models::Json::object();
}

// The body is checked but not kept, so data() returns an empty object whatever keys arrived.
PNothingResponse::PNothingResponse(const models::Json& body, const char* record)
    : IProcedureResponse(models::JsonValue(models::Json::object())) {
    models::requireObject(body, record);
}

models::Json PNothingResponse::toJson() const {
    return models::Json::object();
}

}  // namespace drevik::link
