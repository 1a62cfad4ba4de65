#pragma once

#include "link/core/LinkError.h"

namespace drevik::link {

// An answer the client cannot read: its body broke the record's decoding rules.
class AnswerDecodeError : public LinkError {
public:
    explicit AnswerDecodeError(const std::string& message)
        : LinkError(LinkErrorKind::decode, message) {}
};

}  // namespace drevik::link
