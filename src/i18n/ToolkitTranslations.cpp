/*
 * Keeps Qt's default locale and its installed base translation in step with LocaleSettings. Each
 * localeChanged signal runs apply, which loads the new translator, installs it and then drops the
 * previous one.
 */
#include "i18n/ToolkitTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "i18n/LocaleSettings.h"

namespace drevik::i18n {

ToolkitTranslations::ToolkitTranslations(const LocaleSettings& settings, QObject* parent,
                                         QString translationsDirectory)
    : QObject(parent),
      m_directory(translationsDirectory.isEmpty() ? defaultTranslationsDirectory()
                                                  : std::move(translationsDirectory)) {
    connect(&settings, &LocaleSettings::localeChanged, this, &ToolkitTranslations::apply);
    // The signal reports later changes only, so the language already in force is applied here.
    apply(settings.currentLocale());
}

ToolkitTranslations::~ToolkitTranslations() {
    removeInstalled();
}

QString ToolkitTranslations::defaultTranslationsDirectory() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool ToolkitTranslations::apply(AppLocale locale) {
    const QString language = languageCode(locale);
    // The default locale changes even if the translation file then fails to load.
    QLocale::setDefault(QLocale(language));
    if (locale == AppLocale::en) {
        removeInstalled();
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + language, m_directory)) {
        removeInstalled();
        return false;
    }
    // Install the new one before removing the old, so the toolkit never shows English between.
    if (QCoreApplication::instance() != nullptr) {
        // Qt searches the latest installed translator first, so the new one takes precedence while
        // both are installed.
        QCoreApplication::installTranslator(translator.get());
    }
    // This must come before the assignment, because it removes whatever m_translator holds and
    // clears the language.
    removeInstalled();
    m_translator = std::move(translator);
    m_installedLanguage = language;
    return true;
}

void ToolkitTranslations::removeInstalled() {
    // The application object may already be gone, for instance at shutdown; the translator is then
    // just deleted.
    if (m_translator && QCoreApplication::instance() != nullptr) {
        QCoreApplication::removeTranslator(m_translator.get());
    }
    m_translator.reset();
    m_installedLanguage.clear();
}

}  // namespace drevik::i18n
