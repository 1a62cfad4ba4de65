/*
 * Starts the tool's JSON objects and converts UTF-8 text by its explicit length, so a view needs
 * no terminating zero.
 */
#include "drevikctl/CtlFormat.h"

#include <nlohmann/json.hpp>

namespace drevik::ctl {

models::Json schemaObject() {
    models::Json json = models::Json::object();
    json["schema"] = kSchemaVersion;
    return json;
}

QString textOf(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace drevik::ctl
