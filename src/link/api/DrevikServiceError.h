#pragma once

#include "link/core/LinkError.h"

#include <exception>
#include <string>

#include "models/Json.h"

namespace drevik::link {

// Anything else that failed inside the service (error class "generic").
class DrevikServiceError : public LinkError {
public:
    DrevikServiceError(std::string error, std::string stack);

    // "error" and "stack" when given, else "Unknown error" and "Unknown stack trace"; any body
    // gives an error.
    static DrevikServiceError fromJson(const models::Json& body);

    const std::string& error() const { return error_; }
    const std::string& stack() const { return stack_; }

    models::Json toJson() const;
    // {error: …, stack: …}
    std::string toString() const { return what(); }
    std::string userMessage() const override { return error_; }

private:
    std::string error_;
    std::string stack_;
};

}  // namespace drevik::link
