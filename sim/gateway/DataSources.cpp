/*
 * Builds the list of data sources and checks names against it. Without a fixed list the interfaces
 * are asked again on each call, so the answer can change as they go up or down.
 */
#include "sim/gateway/DataSources.h"

#include <QNetworkInterface>

#include <algorithm>

namespace drevik::sim {

std::vector<std::string> DataSources::list(const Fixed& fixed) {
    // Tests for presence, not content: an empty fixed list still replaces the machine's own.
    if (fixed) {
        return *fixed;
    }
    std::vector<std::string> sources{kLocalCapture};
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (interface.flags().testFlag(QNetworkInterface::IsUp)) {
            sources.push_back(kInterfacePrefix + interface.name().toStdString());
        }
    }
    return sources;
}

bool DataSources::known(const std::string& source, const Fixed& fixed) {
    const auto sources = list(fixed);
    return std::find(sources.begin(), sources.end(), source) != sources.end();
}

}  // namespace drevik::sim
