#pragma once

#include "link/core/LinkError.h"

#include <exception>
#include <string>

#include "link/api/DrevikAPIError.h"
#include "link/api/ErrorTexts.h"
#include "models/Json.h"

namespace drevik::link {

// The platform behind the service refused or failed (error class "platform").
class DrevikAPIException : public LinkError {
public:
    DrevikAPIException(DrevikAPIError code, std::string message);

    // The code from "platform_code" in its text form whatever its JSON type, else a string
    // "code"; a text that names no code is ERR_UNKNOWN. The message is "message" unless it is
    // absent or empty, then the code's human-readable text. Any body gives an exception.
    static DrevikAPIException fromJson(const models::Json& body,
                                       const ErrorTexts& texts = englishErrorText);

    DrevikAPIError code() const { return code_; }
    const std::string& message() const { return message_; }

    // {"platform_code": NAME, "message": …}
    models::Json toJson() const;
    // {platform_code: NAME, message: …}
    std::string toString() const { return what(); }
    std::string userMessage() const override { return message_; }

private:
    DrevikAPIError code_;
    std::string message_;
};

}  // namespace drevik::link
