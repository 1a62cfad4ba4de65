/*
 * Writes and reads the text of an autostart entry; it touches no files itself. Composing applies
 * two layers of escaping, first for the argument inside Exec and then for the string value in the
 * file. Reading leaves both layers in place, so a value taken from one entry can be put into
 * another without further escaping. Both readers share one line scanner and stop it as soon as
 * they have their answer.
 */
#include "runtime/AutostartEntry.h"

#include <QStringList>

#include "config/DesktopIdentity.h"

namespace drevik::runtime {
namespace {

// The escapes of a string value: they are undone before the Exec line is split into arguments.
QString escapeValue(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\t':
                out += QStringLiteral("\\t");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            default:
                out += c;
        }
    }
    return out;
}

// One argument of an Exec line: in double quotes, with ", `, $ and \ escaped, and a literal % as %%
// so that it is not taken for a field code.
QString quoteArgument(const QString& argument) {
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        switch (c.unicode()) {
            case '"':
            case '`':
            case '$':
            case '\\':
                out += QLatin1Char('\\') + c;
                break;
            case '%':
                out += QStringLiteral("%%");
                break;
            default:
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

// Calls `visit(key, value)` for each entry of the main group until it returns true.
template <typename Visit>
void forEachMainKey(const QString& entryText, Visit visit) {
    bool inMainGroup = false;
    for (const QString& rawLine : entryText.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        // Any other group header ends the main group, so an Exec under a "[Desktop Action ...]"
        // group is not picked up.
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == u"[Desktop Entry]";
            continue;
        }
        // Splitting at the first "=" keeps later ones in the value: "Exec=env A=1 app" gives "env
        // A=1 app".
        const auto equals = line.indexOf(QLatin1Char('='));
        if (!inMainGroup || line.startsWith(QLatin1Char('#')) || equals < 0) {
            continue;
        }
        if (visit(line.left(equals).trimmed(), line.mid(equals + 1).trimmed())) {
            return;
        }
    }
}

}  // namespace

QString AutostartEntry::compose(const QString& applicationName, const QString& executablePath) {
    // The order mirrors how the line is read back, where value escapes are undone before argument
    // quoting. A "$" in the path becomes "\$" when quoted and "\\$" in the file; swapping the
    // calls would leave the quotes and the "$" with too few backslashes.
    return composeWithExec(applicationName, escapeValue(quoteArgument(executablePath)));
}

QString AutostartEntry::composeWithExec(const QString& applicationName, const QString& execValue) {
    // All three values go into a single arg call, which replaces the markers in one pass. Chained
    // calls would also substitute inside inserted text, such as a name containing "%3".
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=%1\n"
               "Icon=%2\n"
               "Exec=%3\n"
               "Terminal=false\n"
               "X-GNOME-Autostart-enabled=true\n")
        .arg(escapeValue(applicationName), QString::fromLatin1(config::kDesktopId), execValue);
}

std::optional<QString> AutostartEntry::execValue(const QString& entryText) {
    std::optional<QString> exec;
    forEachMainKey(entryText, [&exec](const QString& key, const QString& value) {
        // An empty Exec is passed over and the scan goes on to a later one.
        if (key == u"Exec" && !value.isEmpty()) {
            exec = value;
        }
        return exec.has_value();
    });
    return exec;
}

bool AutostartEntry::isActive(const QString& entryText) {
    bool active = true;
    forEachMainKey(entryText, [&active](const QString& key, const QString& value) {
        // Each entry overwrites the flag, but the scan stops at the first one that clears it, so a
        // later key cannot switch the entry back on. Text with neither key counts as active.
        active = !((key == u"Hidden" && value == u"true") ||
                   (key == u"X-GNOME-Autostart-enabled" && value == u"false"));
        return !active;
    });
    return active;
}

QString AutostartEntry::fileName(const QString& applicationName) {
    QString name;
    for (const QChar c : applicationName) {
        // Only ASCII letters, digits and these three signs are kept, so "My App" gives
        // "My-App.desktop".
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                             (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u'.';
        name += allowed ? c : QLatin1Char('-');
    }
    return name + QStringLiteral(".desktop");
}

}  // namespace drevik::runtime
