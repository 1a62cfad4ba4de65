#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

#include <optional>

#include "i18n/AppLocale.h"
#include "i18n/Translations.h"

namespace drevik::i18n {

// The language in force. One instance, created by the application and handed to whatever shows
// text; views re-read their texts when localeChanged() fires.
class LocaleSettings : public QObject {
    Q_OBJECT

public:
    explicit LocaleSettings(QObject* parent = nullptr);

    AppLocale currentLocale() const { return m_current; }

    // The catalogue of the current language.
    Translations translations() const { return Translations(m_current); }

    // Makes the locale matching a language tag current ("fr-CA" is French, "pt" or "" English)
    // and returns it.
    AppLocale setLocaleRaw(QStringView tag);

    // The choice at start: the stored "language" preference if there is one (even an unusable
    // one, which means English), else the device's language.
    AppLocale applyStartLocale(const std::optional<QString>& storedLanguage);

signals:
    // Emitted after the locale has changed, not when it is set to the one already in force.
    void localeChanged(drevik::i18n::AppLocale locale);

private:
    AppLocale m_current = AppLocale::en;
};

}  // namespace drevik::i18n
