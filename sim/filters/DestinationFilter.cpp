/*
 * Converts a destination rule between its text line and its JSON object, refusing malformed input
 * with a FilterSyntaxError. parse() cuts the line at the semicolons and valueSet() cuts each list
 * at the commas, leaving entry() to read one value or range. serialise() goes the other way
 * through writeSet(). Both directions pass addresses through canonicalAddress(), which is what
 * makes the written text normalised.
 */
#include "sim/filters/DestinationFilter.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

namespace drevik::sim {

namespace {

enum class Kind { address, port };

// Only the four-part dotted form counts as IPv4: the resolver's shorthands ("10.1" for 10.0.0.1,
// hexadecimal or octal parts) would silently turn a typing slip into another address.
bool isDottedQuad(const QString& text) {
    // Empty parts are kept by split, so "1..2.3" does have four parts and fails on the empty one
    // below.
    const QStringList parts = text.split('.');
    if (parts.size() != 4) {
        return false;
    }
    for (const QString& part : parts) {
        bool valid = false;
        const int value = part.toInt(&valid, 10);
        // The emptiness test comes before part[0] is read. The digit test refuses a sign, which
        // toInt would accept, as in "+1".
        if (part.isEmpty() || part.size() > 3 || !valid || value > 255 || !part[0].isDigit()) {
            return false;
        }
    }
    return true;
}

// Gives each address one spelling, so that equal ends compare equal in writeSet():
// "0:0:0:0:0:0:0:1" becomes "::1". A colon marks the text as IPv6 and skips the dotted check;
// setAddress then decides whether it is valid.
QString canonicalAddress(const QString& text) {
    QHostAddress address;
    const QString trimmed = text.trimmed();
    const bool looksIpv6 = trimmed.contains(':');
    if ((!looksIpv6 && !isDottedQuad(trimmed)) || !address.setAddress(trimmed)) {
        throw FilterSyntaxError("\"" + text.trimmed().toStdString() + "\" is not an IP address");
    }
    return address.toString();
}

int portNumber(const QString& text) {
    bool valid = false;
    const int port = text.trimmed().toInt(&valid);
    if (!valid || port < 0 || port > 65535) {
        throw FilterSyntaxError("\"" + text.trimmed().toStdString() + "\" is not a port number");
    }
    return port;
}

// Expects canonical addresses, as the protocol is found by parsing the text again.
void requireSameFamily(const QString& a, const QString& b) {
    if (QHostAddress(a).protocol() != QHostAddress(b).protocol()) {
        throw FilterSyntaxError("the range " + a.toStdString() + "-" + b.toStdString() +
                                " mixes IPv4 and IPv6");
    }
}

Json entry(const QString& raw, Kind kind) {
    QString text = raw.trimmed();
    // The mark applies to the whole entry, so it comes off before the range is split: "!80-90"
    // excludes everything from 80 to 90.
    const bool exclude = text.startsWith('!');
    if (exclude) {
        text = text.mid(1).trimmed();
    }
    // Reached by "80,,90" and also by a "!" with nothing after it.
    if (text.isEmpty()) {
        throw FilterSyntaxError("an empty value between commas");
    }
    // An IPv6 address has no '-', so the first one splits a range.
    const qsizetype dash = text.indexOf('-');
    // Without a dash both ends are the same text, so "80" becomes 80 to 80. A missing end, as in
    // "80-", is an empty string, which the address or port check below refuses.
    const QString low = dash < 0 ? text : text.left(dash);
    const QString high = dash < 0 ? text : text.mid(dash + 1);
    Json json = Json::object();
    json["exclude"] = exclude;
    if (kind == Kind::address) {
        // A range covers the addresses between its ends, in whichever order they are written.
        const QString from = canonicalAddress(low);
        const QString to = canonicalAddress(high);
        requireSameFamily(from, to);
        json["from"] = from.toStdString();
        json["to"] = to.toStdString();
    } else {
        const int from = portNumber(low);
        const int to = portNumber(high);
        json["from"] = from;
        json["to"] = to;
    }
    return json;
}

// Reads one comma-separated list. "any" sets a flag and adds no entry, so it can stand beside
// others: "any,!80" gives any = true and one excluded entry. The word must stand alone; "!any"
// goes on to entry() and is refused as no address or port.
Json valueSet(const QString& text, Kind kind, const char* what) {
    if (text.trimmed().isEmpty()) {
        throw FilterSyntaxError(std::string("the ") + what + " are empty");
    }
    Json set = Json::object();
    set["any"] = false;
    set["entries"] = Json::array();
    for (const QString& part : text.split(',')) {
        const QString word = part.trimmed().toLower();
        if (word == "any" || word == "*") {
            set["any"] = true;
            continue;
        }
        set["entries"].push_back(entry(part, kind));
    }
    return set;
}

// The inverse of valueSet(). The object may come from elsewhere than parse(), so its shape is
// checked here and its addresses are made canonical again.
std::string writeSet(const Json& set, Kind kind, const char* what) {
    if (!set.is_object() || !set.contains("entries") || !set["entries"].is_array()) {
        throw FilterSyntaxError(std::string("the ") + what + " object has no entries");
    }
    QStringList parts;
    if (set.value("any", false)) {
        parts << "any";
    }
    for (const Json& item : set["entries"]) {
        if (!item.is_object() || !item.contains("from") || !item.contains("to")) {
            throw FilterSyntaxError(std::string("an entry of the ") + what + " is no range");
        }
        QString from;
        QString to;
        if (kind == Kind::address) {
            // Checked before get(), which would throw a JSON error of its own instead of a
            // FilterSyntaxError.
            if (!item["from"].is_string() || !item["to"].is_string()) {
                throw FilterSyntaxError("an address entry is not text");
            }
            from = canonicalAddress(QString::fromStdString(item["from"].get<std::string>()));
            to = canonicalAddress(QString::fromStdString(item["to"].get<std::string>()));
        } else {
            if (!item["from"].is_number_integer() || !item["to"].is_number_integer()) {
                throw FilterSyntaxError("a port entry is not a number");
            }
            from = QString::number(item["from"].get<int>());
            to = QString::number(item["to"].get<int>());
        }
        // Ends that are equal shrink to one value: 80 to 80 is written "80", 80 to 90 "80-90".
        QString text = from == to ? from : from + "-" + to;
        if (item.value("exclude", false)) {
            text.prepend('!');
        }
        parts << text;
    }
    // Neither "any" nor an entry: parse() would refuse the empty text this would give.
    if (parts.isEmpty()) {
        throw FilterSyntaxError(std::string("the ") + what + " are empty");
    }
    return parts.join(',').toStdString();
}

}  // namespace

// For example, "TCP;*;!80-90, 443" gives protocol "tcp", addresses with any = true and no entries,
// and two port entries, the first excluded. serialise() writes that back as "tcp;any;!80-90,443".
// A trailing semicolon makes a fourth part and is refused.
Json DestinationFilter::parse(const std::string& line) {
    const QStringList parts = QString::fromStdString(line).split(';');
    if (parts.size() != 3) {
        throw FilterSyntaxError("expected protocols;addresses;ports");
    }
    const QString protocol = parts[0].trimmed().toLower();
    // Tested first, so that "tcp,udp" gets this message and not the one for an unknown protocol.
    if (protocol.contains(',')) {
        throw FilterSyntaxError("only a single protocol is allowed");
    }
    Json protocols = Json::object();
    if (protocol == "tcp" || protocol == "udp" || protocol == "icmp" || protocol == "any") {
        protocols["protocol"] = protocol.toStdString();
    } else if (protocol == "*") {
        protocols["protocol"] = "any";
    } else if (protocol.isEmpty()) {
        throw FilterSyntaxError("the protocol is empty");
    } else {
        throw FilterSyntaxError("unknown protocol \"" + parts[0].trimmed().toStdString() +
                                "\" (tcp, udp, icmp, any or *)");
    }
    Json rule = Json::object();
    rule["protocols"] = protocols;
    rule["addresses"] = valueSet(parts[1], Kind::address, "addresses");
    rule["ports"] = valueSet(parts[2], Kind::port, "ports");
    return rule;
}

std::string DestinationFilter::serialise(const Json& rule) {
    if (!rule.is_object()) {
        throw FilterSyntaxError("a destination rule must be an object");
    }
    const Json protocols = rule.value("protocols", Json());
    if (!protocols.is_object() || !protocols.contains("protocol") ||
        !protocols["protocol"].is_string()) {
        throw FilterSyntaxError("the protocols object names no protocol");
    }
    const std::string protocol = protocols["protocol"].get<std::string>();
    // Objects carry "any" and never "*", so the star is refused here although parse() takes it.
    if (protocol != "tcp" && protocol != "udp" && protocol != "icmp" && protocol != "any") {
        throw FilterSyntaxError("unknown protocol \"" + protocol + "\"");
    }
    // A missing member is passed on as null, which writeSet() refuses.
    return protocol + ";" + writeSet(rule.value("addresses", Json()), Kind::address, "addresses") +
           ";" + writeSet(rule.value("ports", Json()), Kind::port, "ports");
}

}  // namespace drevik::sim
