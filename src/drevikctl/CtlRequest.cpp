/*
 * Carries a parsed command across a process boundary as JSON and back. toJson() writes every
 * field, even those at their default, while fromJson() insists on "command" alone and fills in
 * defaults for other absent keys. The key names are the contract between both functions, so they
 * have to change together.
 */
#include "drevikctl/CtlRequest.h"

#include <nlohmann/json.hpp>

#include "models/JsonFields.h"

namespace drevik::ctl {

models::Json CtlRequest::toJson() const {
    models::Json json = models::Json::object();
    json["command"] = command.toStdString();
    models::Json list = models::Json::array();
    for (const QString& argument : arguments) {
        list.push_back(argument.toStdString());
    }
    json["arguments"] = std::move(list);
    // The local object hides the member of the same name, hence `this->`.
    json["json"] = this->json;
    json["csv"] = csv;
    json["check"] = check;
    json["listen"] = listen;
    json["wait"] = wait;
    // An unset timeout is written as null, which keeps it distinct from any number.
    json["timeoutSeconds"] = timeoutSeconds ? models::Json(*timeoutSeconds) : models::Json(nullptr);
    json["period"] = period.toStdString();
    json["token"] = token.toStdString();
    return json;
}

CtlRequest CtlRequest::fromJson(const models::Json& json) {
    const models::JsonFields fields(json, "CtlRequest");
    CtlRequest request;
    request.command = QString::fromStdString(fields.requiredString("command"));
    // A missing list leaves the arguments empty, but one of the wrong type is an error.
    if (const models::Json* list = fields.find("arguments")) {
        if (!list->is_array()) {
            throw models::JsonDecodeError::about("CtlRequest", "arguments", "is not a list");
        }
        for (const models::Json& argument : *list) {
            // A single entry that isn't text rejects the whole request; skipping it would shift
            // the arguments after it, which are read by position.
            if (!argument.is_string()) {
                throw models::JsonDecodeError::about("CtlRequest", "arguments",
                                                     "holds a value that is not a text");
            }
            request.arguments << QString::fromStdString(argument.get<std::string>());
        }
    }
    request.json = fields.boolOr("json", false);
    request.csv = fields.boolOr("csv", false);
    request.check = fields.boolOr("check", false);
    request.listen = fields.boolOr("listen", false);
    request.wait = fields.boolOr("wait", false);
    // Stays an optional, so the receiver can still tell that no timeout was given.
    request.timeoutSeconds = fields.optionalInt("timeoutSeconds");
    request.period = QString::fromStdString(fields.stringOr("period", std::string()));
    request.token = QString::fromStdString(fields.stringOr("token", std::string()));
    return request;
}

}  // namespace drevik::ctl
