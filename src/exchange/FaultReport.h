#pragma once

#include <QString>

#include <optional>

#include "exchange/ReportRedaction.h"

namespace drevik::exchange {

// What a fault report is made of: the environment the e-mail names, the service's log and the
// client's own recent log.
struct FaultReportSources {
    QString platform;
    QString version;
    QString serviceLog;
    QString clientLog;
};

// The fault report by e-mail and as a file.
class FaultReport {
public:
    static constexpr const char* kSubject = "Report bug from ORLU";

    // The e-mail's body, trimmed: steps to fill in, the environment and the version.
    static QString emailBody(const QString& platform, const QString& version);
    // mailto:<support>?subject=...&body=... with both percent-encoded.
    static QString mailtoLink(const QString& supportAddress, const QString& platform,
                              const QString& version);
    // The environment lines, the service's log and the client's log, every secret and personal
    // value replaced by a marker, and a line saying how many of each kind were replaced.
    static Redaction build(const FaultReportSources& sources, const RedactionContext& context);
    // Writes `text` to `path` whole or not at all; the reason when it could not.
    static std::optional<QString> save(const QString& path, const QString& text);
};

}  // namespace drevik::exchange
