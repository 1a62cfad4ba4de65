#include "exchange/ReportRedaction.h"

#include <QDir>
#include <QHostAddress>
#include <QRegularExpression>

#include <functional>

namespace drevik::exchange {

namespace {

using Replacement = std::function<QString(const QRegularExpressionMatch&)>;

constexpr std::array<const char*, kRedactedKindCount> kMarkers = {
    "[token]",        "[password]",     "[hash]", "[e-mail]", "[user]",
    "[IPv4 address]", "[IPv6 address]", "[MAC]",  "~"};
constexpr std::array<const char*, kRedactedKindCount> kNames = {
    "tokens",         "passwords",      "hashes",        "e-mail addresses", "user names",
    "IPv4 addresses", "IPv6 addresses", "MAC addresses", "home directories"};

QString marker(RedactedKind kind) {
    return QString::fromLatin1(kMarkers[std::size_t(kind)]);
}

bool alreadyMasked(const QString& value) {
    return !value.isEmpty() && value.count(u'*') == value.size();
}

// Replaces each match for which `replace` gives a text; a null text leaves the match.
void replaceAll(Redaction& redaction, RedactedKind kind, const QRegularExpression& pattern,
                const Replacement& replace) {
    QString result;
    qsizetype last = 0;
    auto matches = pattern.globalMatch(redaction.text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString replacement = replace(match);
        if (replacement.isNull()) {
            continue;
        }
        result += QStringView(redaction.text).mid(last, match.capturedStart() - last);
        result += replacement;
        last = match.capturedEnd();
        ++redaction.counts[std::size_t(kind)];
    }
    if (last == 0 && result.isEmpty()) {
        return;
    }
    result += QStringView(redaction.text).mid(last);
    redaction.text = result;
}

// Keeps a key and its separator (group 1), replaces the value (group 2).
Replacement valueAfterKey(RedactedKind kind) {
    return [kind](const QRegularExpressionMatch& match) -> QString {
        if (alreadyMasked(match.captured(2))) {
            return {};
        }
        return match.captured(1) + marker(kind);
    };
}

Replacement whole(RedactedKind kind) {
    return [kind](const QRegularExpressionMatch&) { return marker(kind); };
}

// Addresses that name no machine of the user's: this computer itself and "any address". Every
// other address is left out, whichever range it is in.
bool namesNoOne(const QHostAddress& address) {
    return address.isLoopback() || address == QHostAddress(QHostAddress::AnyIPv4) ||
           address == QHostAddress(QHostAddress::AnyIPv6);
}

// Where the value that starts at `start` ends. A quoted value runs to its closing quote, a
// backslash escaping the next character; a value that is not closed runs to the end of the line.
// A value quoted with escaped quotes (JSON written inside a JSON string) runs to the next escaped
// quote of its kind.
// A JSON literal after a quoted key (null, true, a number) ends where JSON ends it. A query
// parameter's value cannot hold a raw "&", "#" or blank. Any other value runs to the end of the
// line: it may hold blanks, commas, semicolons or quotes, and a secret is never cut short.
qsizetype secretValueEnd(const QString& text, qsizetype start, QChar keyQuote, bool inQuery) {
    const qsizetype size = text.size();
    auto lineEnd = [&](qsizetype from) {
        qsizetype at = from;
        while (at < size && text[at] != u'\n' && text[at] != u'\r') {
            ++at;
        }
        return at;
    };
    const auto isQuote = [](QChar c) { return c == u'"' || c == u'\''; };
    if (start + 1 < size && text[start] == u'\\' && isQuote(text[start + 1])) {
        const QChar quote = text[start + 1];
        for (qsizetype at = start + 2; at + 1 < size; ++at) {
            if (text[at] == u'\n' || text[at] == u'\r') {
                return at;
            }
            if (text[at] == u'\\' && text[at + 1] == quote && text[at - 1] != u'\\') {
                return at + 2;
            }
        }
        return lineEnd(start);
    }
    if (start < size && isQuote(text[start])) {
        const QChar quote = text[start];
        for (qsizetype at = start + 1; at < size; ++at) {
            if (text[at] == u'\\' && at + 1 < size && text[at + 1] != u'\n') {
                ++at;
            } else if (text[at] == quote) {
                return at + 1;
            } else if (text[at] == u'\n' || text[at] == u'\r') {
                return at;
            }
        }
        return size;
    }
    qsizetype at = start;
    if (inQuery) {
        while (at < size && text[at] != u'&' && text[at] != u'#' && !text[at].isSpace()) {
            ++at;
        }
        return at;
    }
    if (keyQuote == u'"') {
        while (at < size && text[at] != u',' && text[at] != u'}' && text[at] != u']' &&
               !text[at].isSpace()) {
            ++at;
        }
        return at;
    }
    return lineEnd(start);
}

// Replaces the whole value after each key that `keys` finds (group 1: the quote around the key,
// if any; the match ends where the value starts) by the kind's marker, keeping the key, its
// separator and the value's quotes. A value the log already masked with asterisks stays.
void replaceSecretValues(Redaction& redaction, RedactedKind kind, const QRegularExpression& keys) {
    const QString& text = redaction.text;
    QString result;
    qsizetype copied = 0;
    qsizetype from = 0;
    while (true) {
        const QRegularExpressionMatch match = keys.match(text, from);
        if (!match.hasMatch()) {
            break;
        }
        const qsizetype keyStart = match.capturedStart(0);
        const qsizetype start = match.capturedEnd(0);
        const QChar keyQuote = match.capturedLength(1) > 0 ? match.captured(1)[0] : QChar();
        const bool inQuery =
            keyStart > 0 && (text[keyStart - 1] == u'?' || text[keyStart - 1] == u'&');
        const qsizetype end = secretValueEnd(text, start, keyQuote, inQuery);
        from = qMax(end, start + 1);
        QStringView value = QStringView(text).mid(start, end - start);
        const bool quoted = !value.isEmpty() && (value.front() == u'"' || value.front() == u'\'');
        const bool closed = quoted && value.size() >= 2 && value.back() == value.front();
        QStringView inner = quoted ? value.mid(1, value.size() - (closed ? 2 : 1)) : value;
        // An empty or masked value, or a JSON null, has nothing to hide.
        if (inner.trimmed().isEmpty() || alreadyMasked(inner.toString()) ||
            (!quoted && inner == u"null")) {
            continue;
        }
        result += QStringView(text).mid(copied, start - copied);
        if (quoted) {
            result += value.front();
        }
        result += marker(kind);
        if (closed) {
            result += value.back();
        }
        copied = end;
        ++redaction.counts[std::size_t(kind)];
    }
    if (copied == 0) {
        return;
    }
    result += QStringView(text).mid(copied);
    redaction.text = result;
}

const QRegularExpression::PatternOptions kCaseless = QRegularExpression::CaseInsensitiveOption;

}  // namespace

int Redaction::total() const {
    int sum = 0;
    for (const int count : counts) {
        sum += count;
    }
    return sum;
}

QString Redaction::summary() const {
    QStringList parts;
    for (std::size_t kind = 0; kind < kRedactedKindCount; ++kind) {
        parts.append(QStringLiteral("%1 %2").arg(counts[kind]).arg(QLatin1String(kNames[kind])));
    }
    return QStringLiteral("Redacted values: ") + parts.join(QStringLiteral(", "));
}

RedactionContext RedactionContext::ofThisUser(const QStringList& extraNames) {
    RedactionContext context;
    for (const char* variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty() && !context.userNames.contains(name)) {
            context.userNames.append(name);
        }
    }
    for (const QString& name : extraNames) {
        if (!name.trimmed().isEmpty() && !context.userNames.contains(name.trimmed())) {
            context.userNames.append(name.trimmed());
        }
    }
    context.homeDirectory = QDir::homePath();
    return context;
}

Redaction redact(const QString& text, const RedactionContext& context) {
    Redaction redaction{text, {}};

    // The home directory first: it holds the account name, which is then not counted twice.
    const QString home = QDir::cleanPath(context.homeDirectory);
    if (home.size() > 1) {
        for (const QString& form : {home, QDir::toNativeSeparators(home)}) {
            replaceAll(redaction, RedactedKind::homeDirectory,
                       QRegularExpression(QRegularExpression::escape(form) + "(?![\\w.-])"),
                       whole(RedactedKind::homeDirectory));
        }
    }

    replaceAll(redaction, RedactedKind::email,
               QRegularExpression(QStringLiteral(
                   "[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\\.[A-Za-z0-9-]+)*\\.[A-Za-z]{2,}")),
               whole(RedactedKind::email));

    // Passwords and secrets by their key: "password": "...", password=..., "oldPasswordHash": ...
    // The key's quote (group 1) tells a JSON field from a line of text.
    replaceSecretValues(
        redaction, RedactedKind::password,
        QRegularExpression(QStringLiteral("(?<![\\w])([\"']?)\\w*(?:password|passwd|"
                                          "passphrase|pwd|secret)\\w*\\\\?\\1\\s*[:=]\\s*"),
                           kCaseless));
    // Tokens by their key or scheme, then the platform's and the web's token forms anywhere.
    replaceSecretValues(
        redaction, RedactedKind::token,
        QRegularExpression(
            QStringLiteral("(?<![\\w])([\"']?)(?:\\w*token|api[_-]?key|authorization|"
                           "session|cookie)\\\\?\\1\\s*[:=]\\s*(?:bearer\\s+)?"),
            kCaseless));
    replaceAll(
        redaction, RedactedKind::token,
        QRegularExpression(QStringLiteral("(bearer\\s+)([A-Za-z0-9._~+/=-]{8,})"), kCaseless),
        valueAfterKey(RedactedKind::token));
    replaceAll(redaction, RedactedKind::token,
               QRegularExpression(QStringLiteral(
                   "\\b(?:(?:usr|dvc)[A-Za-z0-9_-]{16,}|eyJ[\\w-]+\\.[\\w-]+\\.[\\w-]+)")),
               whole(RedactedKind::token));

    replaceAll(
        redaction, RedactedKind::mac,
        QRegularExpression(QStringLiteral(
            "(?<![0-9A-Fa-f:-])(?:[0-9A-Fa-f]{2}([:-]))(?:[0-9A-Fa-f]{2}\\1){4}[0-9A-Fa-f]{2}"
            "(?![0-9A-Fa-f:-])")),
        whole(RedactedKind::mac));

    // IPv6: a run of hexadecimal groups and colons (possibly ending in an IPv4 part) that the
    // address parser accepts; times such as 12:30:45 are not addresses.
    replaceAll(redaction, RedactedKind::ipv6,
               QRegularExpression(
                   QStringLiteral("(?<![0-9A-Fa-f:.])(?:[0-9A-Fa-f]{0,4}:){2,7}(?:[0-9A-Fa-f]{1,4}|"
                                  "\\d{1,3}(?:\\.\\d{1,3}){3})?(?:%\\w+)?(?![0-9A-Fa-f:])")),
               [](const QRegularExpressionMatch& match) -> QString {
                   QString candidate = match.captured(0);
                   candidate = candidate.section(u'%', 0, 0);
                   QHostAddress address;
                   if (!candidate.contains(u':') || !address.setAddress(candidate) ||
                       address.protocol() != QAbstractSocket::IPv6Protocol || namesNoOne(address)) {
                       return {};
                   }
                   return marker(RedactedKind::ipv6);
               });

    replaceAll(redaction, RedactedKind::ipv4,
               QRegularExpression(QStringLiteral(
                   "(?<![\\d.])(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})(?![\\d]|\\.\\d)")),
               [](const QRegularExpressionMatch& match) -> QString {
                   for (int part = 1; part <= 4; ++part) {
                       if (match.captured(part).toInt() > 255) {
                           return {};
                       }
                   }
                   const QHostAddress address(match.captured(0));
                   if (address.isNull() || namesNoOne(address)) {
                       return {};
                   }
                   return marker(RedactedKind::ipv4);
               });

    // Digests (MD5 and longer) in hexadecimal.
    replaceAll(redaction, RedactedKind::hash,
               QRegularExpression(QStringLiteral("\\b[0-9A-Fa-f]{32,}\\b")),
               whole(RedactedKind::hash));

    for (const QString& name : context.userNames) {
        // Too short a name would take parts of ordinary words with it.
        if (name.size() < 3) {
            continue;
        }
        replaceAll(redaction, RedactedKind::userName,
                   QRegularExpression("(?<![\\w])" + QRegularExpression::escape(name) + "(?![\\w])",
                                      kCaseless),
                   whole(RedactedKind::userName));
    }
    return redaction;
}

}  // namespace drevik::exchange
