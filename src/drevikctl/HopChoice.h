#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "models/DrevikNode.h"
#include "models/DrevikNodeConstraint.h"
#include "models/Json.h"
#include "models/NodeRole.h"

namespace drevik::ctl {

// One hop's choice as the tool reads and writes it: "auto", "continent <name>", "country <name>"
// or "node <address>", the same words in and out.
struct HopChoice {
    models::NodeRole role = models::NodeRole::pu1;
    models::DrevikNodeConstraint constraint;
    // Why the words are not a choice; empty when they are.
    QString problem;

    // "<role> auto" or "<role> continent|country|node <value>".
    static HopChoice parse(const QStringList& words);
    // Some node of the hop's pool fits the choice; automatic always does.
    bool isOffered(const std::vector<models::DrevikNode>& pool) const;

    // {"role": …, "choice": "auto"|"continent"|"country"|"node", "value": … (not for auto)}.
    static models::Json toJson(models::NodeRole role, const models::DrevikNodeConstraint& choice);
    // "holo     country DE".
    static QString toText(models::NodeRole role, const models::DrevikNodeConstraint& choice);
};

}  // namespace drevik::ctl
