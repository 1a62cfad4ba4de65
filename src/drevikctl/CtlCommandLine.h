#pragma once

#include <QString>
#include <QStringList>

#include <variant>

#include "drevikctl/CtlAnswer.h"
#include "drevikctl/CtlRequest.h"

namespace drevik::ctl {

// Reads the tool's command line: the command's words first, then its options and arguments in
// any order. Every command answers --help with its own usage.
class CtlCommandLine {
public:
    static std::variant<CtlRequest, CtlAnswer> parse(const QStringList& arguments);
    // "drevikctl <version> (commit <40 hex>)".
    static QString versionText();
};

}  // namespace drevik::ctl
