#pragma once

#include <QString>

#include <string_view>

#include "models/Json.h"

namespace drevik::ctl {

// The version of every JSON object the tool prints. Keys are only ever added within a version.
inline constexpr int kSchemaVersion = 1;

// {"schema": 1}, the start of every object the tool prints.
models::Json schemaObject();

// A protocol name or a built-in text as printed.
QString textOf(std::string_view text);

}  // namespace drevik::ctl
