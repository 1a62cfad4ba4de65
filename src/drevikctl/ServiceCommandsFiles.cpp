/*
 * Moves the platform rules to and from a file and writes the fault report. Each command takes its
 * path from the request's first argument, talks to the service through rpc_ and leaves the file
 * work to the exchange classes, whose returned reason or problem text becomes the failure answer.
 * Link errors are not caught here and reach carryOut.
 */
#include "drevikctl/ServiceCommands.h"

#include <nlohmann/json.hpp>

#include <variant>

#include "config/BuildConfig.h"
#include "drevikctl/CtlFormat.h"
#include "exchange/ClientLogFile.h"
#include "exchange/FaultReport.h"
#include "exchange/RulesFile.h"
#include "link/RPCClient.h"
#include "link/api/StoredRouteRequests.h"
#include "models/DrevikVersion.h"

namespace drevik::ctl {

CtlAnswer unreadableRulesAnswer(const QString& path, const QString& problem) {
    // Both values go into one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    return failedAnswer(
        QStringLiteral("Nothing was imported: %1 cannot be read: %2").arg(path, problem));
}

CtlAnswer importedAnswer(const CtlRequest& request, const QString& path, std::size_t count) {
    models::Json json = schemaObject();
    json["file"] = path.toStdString();
    json["imported"] = count;
    return doneAnswer(request, QStringLiteral("%1 rules imported from %2").arg(count).arg(path),
                      json);
}

QCoro::Task<CtlAnswer> ServiceCommands::exportRules(const CtlRequest& request) {
    // constFirst() needs a non-empty list, so the path must have been given before this runs.
    const QString path = request.arguments.constFirst();
    // The rules are fetched before the file is touched, so a link error leaves an existing file as
    // it was.
    const auto rules = co_await rpc_.getPlatformRoute();
    if (const std::optional<QString> reason = exchange::RulesFile::write(path, rules)) {
        co_return failedAnswer(QStringLiteral("Cannot write %1: %2").arg(path, *reason));
    }
    models::Json json = schemaObject();
    json["file"] = path.toStdString();
    json["rules"] = rules.size();
    co_return doneAnswer(
        request, QStringLiteral("%1 rules written to %2").arg(rules.size()).arg(path), json);
}

QCoro::Task<CtlAnswer> ServiceCommands::importRules(const CtlRequest& request) {
    const QString path = request.arguments.constFirst();
    const auto read = exchange::RulesFile::read(path);
    // The variant holds either the problem or all the rules, so an unreadable file is refused
    // before the first rule is stored.
    if (const QString* problem = std::get_if<QString>(&read)) {
        co_return unreadableRulesAnswer(path, *problem);
    }
    const std::vector<exchange::RulesFile::Rule> imported =
        std::get<std::vector<exchange::RulesFile::Rule>>(read);
    // The free key is worked out anew in each round, since the rule stored in the round before has
    // taken one.
    for (std::size_t i = 0; i < imported.size(); ++i) {
        exchange::RulesFile::Rule rule = imported[i];
        // Keys from what the service holds: a stored rule is never written over.
        const int key = exchange::RulesFile::nextFreeKey(co_await rpc_.getPlatformRoute());
        rule.id = key;
        co_await rpc_.setPlatformRoute(link::ModifyPlatformRouteRequest(key, rule));
    }
    // Reached only when each store returned without an error, so the count is the whole file's; an
    // empty list reports 0.
    co_return importedAnswer(request, path, imported.size());
}

QCoro::Task<CtlAnswer> ServiceCommands::saveReport(const CtlRequest& request) {
    const QString path = request.arguments.constFirst();
    const link::ServiceLog log = co_await rpc_.getServiceLog();
    // Names for the redaction; the list stays empty when nobody is signed in or the name is empty.
    QStringList names;
    if (const std::optional<std::string> name = co_await signedInName(); name && !name->empty()) {
        names.append(QString::fromStdString(*name));
    }
    const exchange::FaultReportSources sources{
        QString::fromStdString(log.platform),
        QString::fromStdString(models::DrevikVersion::currentAppVersion().tag),
        QString::fromStdString(log.content), exchange::readClientLog()};
    const exchange::Redaction report =
        exchange::FaultReport::build(sources, exchange::RedactionContext::ofThisUser(names));
    // Saving comes last, so a link error earlier on writes no report.
    if (const std::optional<QString> reason = exchange::FaultReport::save(path, report.text)) {
        co_return failedAnswer(QStringLiteral("Cannot write %1: %2").arg(path, *reason));
    }
    models::Json json = schemaObject();
    json["file"] = path.toStdString();
    json["redacted"] = report.total();
    co_return doneAnswer(
        request, QStringLiteral("Report written to %1 (%2)").arg(path, report.summary()), json);
}

}  // namespace drevik::ctl
