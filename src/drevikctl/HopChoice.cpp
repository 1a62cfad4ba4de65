/*
 * Translates the choice for one hop between command words, a node constraint and printed output.
 * parse() reads role, kind and value and reports trouble through `problem`, which the caller must
 * find empty before using the rest. isOffered() then tests the parsed constraint against a pool of
 * nodes. toJson() and toText() go the other way and share kindOf(), so both name a stored choice
 * alike.
 */
#include "drevikctl/HopChoice.h"

#include "drevikctl/CtlFormat.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <utility>

namespace drevik::ctl {
namespace {

// Compares exactly, including case: "pu1" is found, "PU1" is not.
std::optional<models::NodeRole> roleNamed(const QString& name) {
    for (const models::NodeRole role : models::kNodeRoles) {
        if (name == textOf(toString(role))) {
            return role;
        }
    }
    return std::nullopt;
}

// The kind of choice and its value; a node fixed by address counts as that, whatever else the
// stored record carries.
std::pair<const char*, std::optional<std::string>> kindOf(
    const models::DrevikNodeConstraint& choice) {
    // The order is the precedence, from the most specific down: a record holding both an address
    // and a country is shown as "node".
    if (choice.ip) {
        return {"node", choice.ip};
    }
    if (choice.country) {
        return {"country", choice.country};
    }
    if (choice.continent) {
        return {"continent", choice.continent};
    }
    return {"auto", std::nullopt};
}

}  // namespace

// An automatic choice is offered even by an empty pool. Otherwise one node that matches in any of
// the set fields is enough; parse() sets at most one, so for its results this is a plain match.
bool HopChoice::isOffered(const std::vector<models::DrevikNode>& pool) const {
    const models::DrevikNodeConstraint& wanted = constraint;
    return wanted.isAutomatic() ||
           std::any_of(pool.begin(), pool.end(), [&wanted](const models::DrevikNode& node) {
               return (wanted.ip && node.address == *wanted.ip) ||
                      (wanted.country && node.country == *wanted.country) ||
                      (wanted.continent && node.continent == *wanted.continent);
           });
}

HopChoice HopChoice::parse(const QStringList& words) {
    HopChoice choice;
    const std::optional<models::NodeRole> role =
        words.isEmpty() ? std::nullopt : roleNamed(words.constFirst());
    // With no words at all, value(0) yields an empty text instead of failing, so the message is
    // still formed.
    if (!role) {
        choice.problem = QStringLiteral("Unknown hop '%1': one of pu1, pu2, slave, master, holo.")
                             .arg(words.value(0));
        return choice;
    }
    choice.role = *role;
    const QString kind = words.value(1);
    if (kind == QStringLiteral("auto")) {
        // The role and "auto" make two words; a third is refused. The constraint is left empty,
        // which means automatic.
        if (words.size() != 2) {
            choice.problem = QStringLiteral("'auto' takes no value.");
        }
        return choice;
    }
    // Trimmed first, so a value made of spaces counts as missing below.
    const QString value = words.value(2).trimmed();
    // The kind is judged before the value, so "pu1 planet" is told that the choice is unknown, not
    // that a value is missing.
    if (kind != QStringLiteral("continent") && kind != QStringLiteral("country") &&
        kind != QStringLiteral("node")) {
        choice.problem =
            QStringLiteral("Unknown choice '%1': auto, continent, country or node.").arg(kind);
    } else if (words.size() != 3 || value.isEmpty()) {
        // A value is one word here, so a name with a space has to be quoted in the shell to arrive
        // as the third word.
        choice.problem = QStringLiteral("'%1' needs a value.").arg(kind);
    } else if (kind == QStringLiteral("continent")) {
        choice.constraint.continent = value.toStdString();
    } else if (kind == QStringLiteral("country")) {
        choice.constraint.country = value.toStdString();
    } else {
        choice.constraint.ip = value.toStdString();
    }
    return choice;
}

models::Json HopChoice::toJson(models::NodeRole role, const models::DrevikNodeConstraint& choice) {
    const auto [kind, value] = kindOf(choice);
    models::Json json = models::Json::object();
    json["role"] = std::string(toString(role));
    json["choice"] = kind;
    // "auto" has no value, so its object lacks the key altogether.
    if (value) {
        json["value"] = *value;
    }
    return json;
}

QString HopChoice::toText(models::NodeRole role, const models::DrevikNodeConstraint& choice) {
    const auto [kind, value] = kindOf(choice);
    // The negative width pads the role on the right to 7 characters, so the kinds line up in a
    // column: "pu1" gets 4 spaces of padding and then the separating one.
    QString text =
        QStringLiteral("%1 ").arg(textOf(toString(role)), -7) + QString::fromLatin1(kind);
    if (value) {
        text += QLatin1Char(' ') + QString::fromStdString(*value);
    }
    return text;
}

}  // namespace drevik::ctl
