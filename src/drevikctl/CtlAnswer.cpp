/*
 * Converts a command's result to and from JSON, with the exit code doubling as the end marker:
 * toJson() writes "exit" on the last line alone, and fromJson() reports a line as last exactly
 * when it finds that key.
 */
#include "drevikctl/CtlAnswer.h"

#include <nlohmann/json.hpp>

#include "models/JsonFields.h"

namespace drevik::ctl {

models::Json CtlAnswer::toJson(bool last) const {
    models::Json json = models::Json::object();
    json["out"] = standardOutput.toStdString();
    json["err"] = standardError.toStdString();
    if (last) {
        json["exit"] = exitCode;
    }
    return json;
}

CtlAnswer CtlAnswer::fromJson(const models::Json& json, bool& last) {
    const models::JsonFields fields(json, "CtlAnswer");
    CtlAnswer answer;
    answer.standardOutput = QString::fromStdString(fields.stringOr("out", std::string()));
    answer.standardError = QString::fromStdString(fields.stringOr("err", std::string()));
    const std::optional<int> code = fields.optionalInt("exit");
    // A line without "exit" is one of a series; its exitCode of 0 is a placeholder, so check
    // `last` before using it.
    last = code.has_value();
    answer.exitCode = code.value_or(0);
    return answer;
}

}  // namespace drevik::ctl
