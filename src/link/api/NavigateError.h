#pragma once

#include <stdexcept>
#include <string>

#include "link/api/ErrorTexts.h"

namespace drevik::link {

// A page change refused while a route runs.
class NavigateError : public std::runtime_error {
public:
    explicit NavigateError(const std::string& message) : std::runtime_error(message) {}

    // "Please firstly disconnect" in the current language.
    static NavigateError pleaseFirstlyDisconnect(const ErrorTexts& texts = englishErrorText) {
        constexpr const char* key = "error.please_firstly_disconnect";
        return NavigateError(texts ? texts(key) : englishErrorText(key));
    }

    std::string toString() const { return what(); }
};

}  // namespace drevik::link
