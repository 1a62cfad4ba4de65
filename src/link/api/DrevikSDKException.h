#pragma once

#include "link/core/LinkError.h"

#include <exception>
#include <string>

#include "link/api/DrevikSDKError.h"
#include "models/Json.h"

namespace drevik::link {

// The service's own network layer failed (error class "sdk").
class DrevikSDKException : public LinkError {
public:
    DrevikSDKException(DrevikSDKError code, std::string message);

    // "code" must be an integer (a JsonDecodeError otherwise); one that names no value is
    // no_error. The message is "message" when given, else the code's name.
    static DrevikSDKException fromJson(const models::Json& body);

    DrevikSDKError code() const { return code_; }
    const std::string& message() const { return message_; }

    // {"code": <integer>, "message": …}
    models::Json toJson() const;
    // {code: NAME, message: …}
    std::string toString() const { return what(); }
    std::string userMessage() const override { return message_; }

private:
    DrevikSDKError code_;
    std::string message_;
};

}  // namespace drevik::link
