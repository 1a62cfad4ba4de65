#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "i18n/AppLocale.h"

class QTranslator;

namespace drevik::i18n {

class LocaleSettings;

// Keeps the toolkit's own texts (standard buttons, date pickers) and its default locale in the
// language of the interface: installs qtbase_<lang>.qm on the application, replacing the one
// before; English needs none.
class ToolkitTranslations : public QObject {
    Q_OBJECT

public:
    // Follows `settings` from now on, starting with its current locale. `translationsDirectory`
    // defaults to the Qt installation's translations.
    explicit ToolkitTranslations(const LocaleSettings& settings, QObject* parent = nullptr,
                                 QString translationsDirectory = {});
    ~ToolkitTranslations() override;

    // Returns false when the language's file could not be loaded; the toolkit then speaks
    // English rather than the previous language.
    bool apply(AppLocale locale);

    // The language whose toolkit translation is installed; empty when none is.
    QString installedLanguage() const { return m_installedLanguage; }

    static QString defaultTranslationsDirectory();

private:
    void removeInstalled();

    QString m_directory;
    std::unique_ptr<QTranslator> m_translator;
    QString m_installedLanguage;
};

}  // namespace drevik::i18n
