/*
 * Composes the release lists as JSON from this build's version and the current stance. lists()
 * decides which release stands in which list, nextVersion() makes up the later one and release()
 * builds each record. Nothing is cached, so a changed stance shows in the next call.
 */
#include "sim/catalogue/ReleaseCatalogue.h"

#include <QCryptographicHash>
#include <QString>
#include <QStringList>

#include "config/BuildConfig.h"

namespace drevik::sim {

ReleaseCatalogue::ReleaseCatalogue(std::string thisVersion, Stance stance)
    : thisVersion_(std::move(thisVersion)), stance_(stance) {}

std::string ReleaseCatalogue::nextVersion() const {
    // A missing part counts as 0, so "2" gives "2.1.0"; the patch number is dropped, so "1.4.7"
    // gives "1.5.0".
    const QStringList parts = QString::fromStdString(thisVersion_).split('.');
    const int major = parts.value(0).toInt();
    const int minor = parts.value(1).toInt();
    return QString("%1.%2.0").arg(major).arg(minor + 1).toStdString();
}

Json ReleaseCatalogue::release(const std::string& tag, const char* status) const {
#ifdef _WIN32
    const char* platform = "windows";
#else
    const char* platform = "linux";
#endif
    Json json = Json::object();
    // The id depends on tag and platform only, not on status, so one release has the same id in
    // "latest" and "current" and in each call.
    json["_id"] = QCryptographicHash::hash(QByteArray::fromStdString(tag + platform),
                                           QCryptographicHash::Sha1)
                      .toHex()
                      .left(24)
                      .toStdString();
    json["tag"] = tag;
    json["url"] = "https://" + std::string(config::consoleHost()) + "/downloads/drevik-orlu-" +
                  tag + "-" + platform;
    json["platform"] = platform;
    json["note"] = "Drevik ORLU " + tag;
    json["status"] = status;
    return json;
}

Json ReleaseCatalogue::lists() const {
    Json lists = Json::object();
    lists["future"] = Json::array();
    switch (stance_) {
        case Stance::current:
            lists["latest"] = Json::array({release(thisVersion_, "latest")});
            lists["current"] = Json::array({release(thisVersion_, "current")});
            lists["eol"] = Json::array();
            break;
        // Both releases are current here, the later one first: 1.5.0, then 1.4.7.
        case Stance::newer:
            lists["latest"] = Json::array({release(nextVersion(), "latest")});
            lists["current"] =
                Json::array({release(nextVersion(), "current"), release(thisVersion_, "current")});
            lists["eol"] = Json::array();
            break;
        case Stance::endOfLife:
            lists["latest"] = Json::array({release(nextVersion(), "latest")});
            lists["current"] = Json::array({release(nextVersion(), "current")});
            lists["eol"] = Json::array({release(thisVersion_, "eol")});
            break;
    }
    return lists;
}

Json ReleaseCatalogue::latest() const {
    // Index 0 exists because each stance puts one release in "latest"; taking it from lists()
    // keeps both answers in agreement.
    return lists()["latest"][0];
}

}  // namespace drevik::sim
