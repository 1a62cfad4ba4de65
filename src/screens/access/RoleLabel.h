#pragma once

#include <QString>

#include "models/NodeRole.h"

namespace drevik::screens {

// The word a map marker shows for a node's role in the access route.
inline QString roleLabel(models::NodeRole role) {
    switch (role) {
        case models::NodeRole::pu1:
            return QStringLiteral("Pu1");
        case models::NodeRole::pu2:
            return QStringLiteral("Pu2");
        case models::NodeRole::slave:
            return QStringLiteral("Slave");
        case models::NodeRole::master:
            return QStringLiteral("Master");
        case models::NodeRole::holo:
            return QStringLiteral("Devedade");
    }
    return {};
}

}  // namespace drevik::screens
