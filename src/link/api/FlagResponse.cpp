/*
 * Reads one boolean from an answer body and writes it back under the same key.
 */
#include "link/api/FlagResponse.h"

#include "link/api/JsonBuild.h"
#include "models/JsonFields.h"

namespace drevik::link {

// The flag is read in the initialiser list, before the body is moved away. Only the key's pointer
// is kept, so it must outlive the record, as a string literal does.
PFlagResponse::PFlagResponse(models::Json body, const char* record, const char* key)
    : value(models::JsonFields(body, record).boolOr(key, false)), key_(key) {
    data_ = models::JsonValue(std::move(body));
}

models::Json PFlagResponse::toJson() const {
    return keyValue(key_, value);
}

}  // namespace drevik::link
