/*
 * Describes a hop by first building a text for the connected node, if there is one, and then
 * combining it with the kind of constraint asked for. The kinds are tested in the order automatic,
 * country, address, continent, and the first that applies decides the format.
 */
#include "screens/common/HopConstraintText.h"

#include "i18n/Translations.h"
#include "providers/InvisibleAccessProvider.h"

namespace drevik::screens {

QString hopConstraintText(const models::DrevikNodeConstraint& asked,
                          const std::optional<std::string>& connected, models::NodeRole role,
                          const providers::InvisibleAccessProvider& nodes,
                          const i18n::Translations& texts) {
    QString current;
    if (connected) {
        std::string country;
        // An address missing from the role's pool leaves the country empty; the node is still
        // shown.
        for (const auto& node : nodes.nodePool(role)) {
            if (node.address == *connected) {
                country = node.country;
            }
        }
        current = texts.invisibleAccess().currentInfoCountry(QString::fromStdString(*connected),
                                                             QString::fromStdString(country));
    }
    if (asked.isAutomatic()) {
        const QString automatic = texts.invisibleAccess().advanced().automatic();
        return current.isEmpty() ? automatic : automatic + QStringLiteral(" (") + current + ')';
    }
    if (asked.country) {
        return current.isEmpty() ? QString::fromStdString(*asked.country) : current;
    }
    // The node's own text replaces the asked address once connected; before that the country comes
    // from nodeByIP().
    if (asked.ip) {
        if (!current.isEmpty()) {
            return current;
        }
        return QString::fromStdString(*asked.ip) + QStringLiteral(" (") +
               QString::fromStdString(nodes.nodeByIP(*asked.ip).country) + ')';
    }
    const QString continent = QString::fromStdString(asked.continent.value_or(std::string()));
    // With a node text N and the continent C this gives "N [C]", and just "C" while unconnected.
    return current.isEmpty() ? continent : current + QStringLiteral(" [") + continent + ']';
}

}  // namespace drevik::screens
