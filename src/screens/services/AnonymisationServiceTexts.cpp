/*
 * Builds the display strings of the services table from route constraints, the current route and a
 * node lookup. tunnelText and privacyText walk a fixed list of labelled roles and ask a helper for
 * the wording of each position. The tunnel helper prefers the address in use, while the privacy
 * text knows constraints alone. Nothing is cached, so a caller has to ask again when the language,
 * the route or the nodes change.
 */
#include "screens/services/AnonymisationServiceTexts.h"

#include "i18n/LocaleSettings.h"
#include "providers/GlobalProvider.h"

namespace drevik::screens::anonymisationServiceTexts {

using models::DrevikNodeConstraint;
using models::NodeRole;
using models::UserRouteStatus;

namespace {

const QString kIndent = QStringLiteral("    ");

QString addressWithCountry(const std::string& address, const NodeLookup& nodes) {
    std::string country = nodes.byAddress(address).country;
    // A node without a country reads "unknown" in brackets after its address; this word is not
    // translated.
    if (country.empty()) {
        country = "unknown";
    }
    return QString::fromStdString(address) + QStringLiteral(" (") +
           QString::fromStdString(country) + ')';
}

// The checks go from automatic to country, address and continent, and the first that applies wins.
// A constraint with both a country and an address therefore shows the country, and one with
// nothing to show gives an empty string.
QString constraintText(const i18n::Translations& texts, const DrevikNodeConstraint& position,
                       const NodeLookup& nodes) {
    if (position.isAutomatic()) {
        return texts.invisibleAccess().advanced().automatic();
    }
    if (position.country) {
        return QString::fromStdString(*position.country);
    }
    if (position.ip) {
        return addressWithCountry(*position.ip, nodes);
    }
    return QString::fromStdString(position.continent.value_or(std::string()));
}

QString tunnelPosition(const i18n::Translations& texts, const DrevikNodeConstraint& position,
                       NodeRole role, const std::optional<models::DrevikRoute>& route,
                       const NodeLookup& nodes) {
    QString current;
    if (route) {
        if (const auto& address = models::addressAt(*route, role)) {
            // Stays empty when the address is not in this role's pool; the address is shown all
            // the same.
            std::string country;
            for (const auto& node : nodes.pool(role)) {
                if (node.address == *address) {
                    country = node.country;
                }
            }
            current = texts.invisibleAccess().currentInfoCountry(QString::fromStdString(*address),
                                                                 QString::fromStdString(country));
        }
    }
    if (position.isAutomatic()) {
        const QString automatic = texts.invisibleAccess().advanced().automatic();
        // An automatic position keeps its word and puts the address in use on an indented line
        // below; a constrained one is replaced by that address.
        return current.isEmpty() ? automatic : automatic + '\n' + kIndent + current;
    }
    return current.isEmpty() ? constraintText(texts, position, nodes) : current;
}

}  // namespace

QString shortId(const std::string& id) {
    const QString text = QString::fromStdString(id);
    // "abcd" stays as it is, "abcde" becomes "...bcde".
    return text.size() > 4 ? QStringLiteral("...") + text.right(4) : text;
}

QString statusText(const i18n::Translations& texts, UserRouteStatus status) {
    if (status == UserRouteStatus::PENDING_RECONNECTION) {
        return texts.anonymisationPlatform().retrying();
    }
    return providers::GlobalProvider::statusText(texts, status);
}

QString tunnelText(const i18n::Translations& texts, const models::DrevikRouteConstraint& tunnel,
                   const std::optional<models::DrevikRoute>& route, const NodeLookup& nodes) {
    const std::pair<const char*, NodeRole> lines[] = {{"Pu1: ", NodeRole::pu1},
                                                      {"Pu2: ", NodeRole::pu2},
                                                      {"Ps1: ", NodeRole::master},
                                                      {"Ps2: ", NodeRole::slave}};
    QString text;
    for (const auto& [label, role] : lines) {
        text += kIndent + QLatin1String(label) +
                tunnelPosition(texts, tunnel.at(role), role, route, nodes) + '\n';
    }
    // Each position ends with a line break, so the text closes with one more line holding just the
    // indent.
    return text + kIndent;
}

QString privacyText(const i18n::Translations& texts, const models::DrevikRouteConstraint& privacy,
                    const NodeLookup& nodes) {
    const std::pair<const char*, NodeRole> lines[] = {{"Pu1: ", NodeRole::pu1},
                                                      {"Pu2: ", NodeRole::pu2},
                                                      {"Master: ", NodeRole::master},
                                                      {"Slave: ", NodeRole::slave},
                                                      {"Holo:  ", NodeRole::holo}};
    QString text;
    for (const auto& [label, role] : lines) {
        text +=
            kIndent + QLatin1String(label) + constraintText(texts, privacy.at(role), nodes) + '\n';
    }
    return text + kIndent;
}

}  // namespace drevik::screens::anonymisationServiceTexts
