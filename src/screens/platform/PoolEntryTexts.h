#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace drevik::screens {

// The values of a pool (continents, countries, data sources) as the entries of a select dialog;
// the rule editor and its node panel both offer them.
inline QStringList textsOf(const std::vector<std::string>& values) {
    QStringList list;
    for (const auto& value : values) {
        list << QString::fromStdString(value);
    }
    return list;
}

}  // namespace drevik::screens
