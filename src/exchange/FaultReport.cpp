/*
 * Prepares a fault report in two forms: a mailto link with a body to fill in, and a redacted text
 * that holds both logs. The link carries no log; build makes the text and save writes what it is
 * given.
 */
#include "exchange/FaultReport.h"

#include <QUrl>

#include "exchange/SavedFile.h"

namespace drevik::exchange {

namespace {
QString encodeComponent(const QString& text) {
    // Percent-encoding leaves only ASCII, so Latin-1 loses nothing. An "&" in the text becomes %26
    // and cannot start another field of the link.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
}  // namespace

QString FaultReport::emailBody(const QString& platform, const QString& version) {
    return (QStringLiteral("List all steps to reproduce the bugs:\n1. Open Drevik ORLU and login\n"
                           "2. ...\n3. ...\n\nEnvironment: ") +
            platform + QStringLiteral("\nDrevik ORLU version: ") + version +
            QStringLiteral("\n\nPlease also paste the log below this line. Thank you.\n\n"
                           "(Paste the log here)\n"))
        .trimmed();
}

QString FaultReport::mailtoLink(const QString& supportAddress, const QString& platform,
                                const QString& version) {
    return QStringLiteral("mailto:") + supportAddress + QStringLiteral("?subject=") +
           encodeComponent(QString::fromLatin1(kSubject)) + QStringLiteral("&body=") +
           encodeComponent(emailBody(platform, version));
}

Redaction FaultReport::build(const FaultReportSources& sources, const RedactionContext& context) {
    const QString text = QStringLiteral("Environment: ") + sources.platform +
                         QStringLiteral("\nDrevik ORLU version: ") + sources.version +
                         QStringLiteral("\n\n===== Service log =====\n") + sources.serviceLog +
                         QStringLiteral("\n\n===== Client log =====\n") + sources.clientLog;
    // Both logs and the environment lines are redacted as one text, so the counts cover them all.
    // The summary can only be added afterwards, when the counts are known.
    Redaction redaction = redact(text, context);
    redaction.text = redaction.summary() + QStringLiteral("\n\n") + redaction.text;
    if (!redaction.text.endsWith(u'\n')) {
        redaction.text += u'\n';
    }
    return redaction;
}

std::optional<QString> FaultReport::save(const QString& path, const QString& text) {
    return saveWhole(path, text.toUtf8());
}

}  // namespace drevik::exchange
