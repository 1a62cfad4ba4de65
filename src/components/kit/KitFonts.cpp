#include "components/kit/KitFonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

#include "components/kit/FontConfigAhead.h"
#include "runtime/log/Logger.h"

namespace drevik::components {
namespace {

constexpr const char* kTextFamily = "Manrope";
constexpr const char* kIconFamily = "Material Icons";

// Where Debian's font packages (which the setup installs) put the same files. Fontconfig already
// lists them, and loading the compiled-in copies as well costs several milliseconds of every start.
QString systemCopyOf(const QString& file) {
#ifdef Q_OS_LINUX
    const QString folder = file.startsWith(QLatin1String("Manrope"))
                               ? QStringLiteral("/usr/share/fonts/truetype/manrope/")
                               : QStringLiteral(
                                     "/usr/share/fonts/truetype/"
                                     "material-design-icons-iconfont/");
    return folder + file;
#else
    (void)file;
    return {};
#endif
}

void registerFont(const QString& file) {
    const QString systemCopy = systemCopyOf(file);
    if (!systemCopy.isEmpty() && QFileInfo::exists(systemCopy)) {
        return;
    }
    const QString resource = QStringLiteral(":/drevik/fonts/") + file;
    if (QFontDatabase::addApplicationFont(resource) < 0) {
        // The files are compiled in, so this only happens with a broken build; the toolkit then
        // falls back to a system font rather than failing.
        log::logger().error("Could not load the font " + resource.toStdString());
    }
}

// The icon font is always registered, from the system's TrueType file where it has one: Debian
// installs the same font as WOFF2 too, and the font database would otherwise draw from whichever
// file fontconfig lists last, decompressing all of it on the first icon of every start. Of two
// faces of one family and style, the one registered last is drawn, so the system's fonts are
// listed first (the first font in use lists them anyway).
void registerIconFont() {
    const QString file = QStringLiteral("MaterialIcons-Regular.ttf");
    const QString systemCopy = systemCopyOf(file);
    const QString source = !systemCopy.isEmpty() && QFileInfo::exists(systemCopy)
                               ? systemCopy
                               : QStringLiteral(":/drevik/fonts/") + file;
    (void)QFontDatabase::families();
    if (QFontDatabase::addApplicationFont(source) < 0) {
        log::logger().error("Could not load the font " + source.toStdString());
    }
}

}  // namespace

void KitFonts::ensureRegistered() {
    static const bool registered = [] {
        FontConfigAhead::wait();
        for (const char* weight : {"Regular", "Medium", "SemiBold", "Bold", "ExtraBold"}) {
            registerFont(QStringLiteral("Manrope-%1.ttf").arg(weight));
        }
        registerIconFont();
        return true;
    }();
    (void)registered;
}

QString KitFonts::textFamily() {
    return QString::fromLatin1(kTextFamily);
}

QString KitFonts::iconFamily() {
    return QString::fromLatin1(kIconFamily);
}

QFont KitFonts::text(qreal pixelSize, QFont::Weight weight) {
    ensureRegistered();
    QFont font(textFamily());
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont KitFonts::icons(int pixelSize) {
    ensureRegistered();
    QFont font(iconFamily());
    font.setPixelSize(qMax(1, pixelSize));
    // Ligatures would turn glyph names into icons; the kit uses codepoints, so none are needed.
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace drevik::components
