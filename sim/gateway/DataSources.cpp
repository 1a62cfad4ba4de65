#include "sim/gateway/DataSources.h"

#include <QNetworkInterface>

#include <algorithm>

namespace drevik::sim {

std::vector<std::string> DataSources::list() {
    std::vector<std::string> sources{kLocalCapture};
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (interface.flags().testFlag(QNetworkInterface::IsUp)) {
            sources.push_back(kInterfacePrefix + interface.name().toStdString());
        }
    }
    return sources;
}

bool DataSources::known(const std::string& source) {
    const auto sources = list();
    return std::find(sources.begin(), sources.end(), source) != sources.end();
}

}  // namespace drevik::sim
