/*
 * Reads platform rules from a JSON file and writes them back as one. Reading yields a plain list
 * without keys, which nextFreeKey can then number for storing, while writing takes the keyed map
 * and hands the finished text to saveWhole. Errors in opening, parsing and converting come back as
 * text in the return value.
 */
#include "exchange/RulesFile.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <string>

#include "exchange/SavedFile.h"
#include "models/Json.h"

namespace drevik::exchange {

std::variant<std::vector<RulesFile::Rule>, QString> RulesFile::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return file.errorString();
    }
    const QByteArray content = file.readAll();
    // Without exceptions, malformed JSON gives a discarded value. That is not an array either, so
    // the next check covers both broken JSON and a wrong top level.
    const models::Json list = models::Json::parse(
        content.constData(), content.constData() + content.size(), nullptr, false);
    if (!list.is_array()) {
        return QStringLiteral("the file does not hold a JSON list of rules");
    }
    std::vector<Rule> rules;
    rules.reserve(list.size());
    for (const models::Json& item : list) {
        // Counts from 1: after two accepted items the next is reported as item 3.
        const QString position = QString::number(rules.size() + 1);
        if (!item.is_object()) {
            return QStringLiteral("item %1 of the list is not a rule").arg(position);
        }
        try {
            Rule rule = Rule::fromJson(item, false);
            rule.route.reset();
            rules.push_back(std::move(rule));
        } catch (const std::exception& error) {
            return QStringLiteral("item %1 of the list is not a rule: %2")
                .arg(position, QString::fromStdString(error.what()));
        }
    }
    return rules;
}

int RulesFile::nextFreeKey(const models::OrderedMap<int, Rule>& rules) {
    // Starting at 0 gives an empty map the key 1. Keys 2 and 7 give 8: gaps are not filled.
    int largest = 0;
    for (const auto& [key, rule] : rules) {
        largest = std::max(largest, key);
    }
    return largest + 1;
}

std::optional<QString> RulesFile::write(const QString& path,
                                        const models::OrderedMap<int, Rule>& rules) {
    models::Json list = models::Json::array();
    for (const auto& [key, rule] : rules) {
        list.push_back(rule.toJson(true));
    }
    const std::string text = list.dump(2);
    return saveWhole(path, QByteArray(text.data(), qsizetype(text.size())));
}

}  // namespace drevik::exchange
