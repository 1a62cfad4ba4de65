#pragma once

#include <QString>
#include <QStringView>

#include <concepts>
#include <string>
#include <string_view>

namespace drevik::i18n {

// One argument of a parameterised text, held as the string form that goes into the text.
// Converts implicitly so that call sites read `retryingInSeconds(5)` or
// `userUsernameDeleted(name)`.
class TextArg {
public:
    TextArg(const QString& text) : m_text(text) {}
    TextArg(QStringView text) : m_text(text.toString()) {}
    TextArg(const char* utf8) : m_text(QString::fromUtf8(utf8)) {}
    TextArg(std::string_view utf8)
        : m_text(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))) {}
    TextArg(const std::string& utf8) : TextArg(std::string_view(utf8)) {}

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
             !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
        TextArg(T number) {
        if constexpr (std::signed_integral<T>) {
            m_text = QString::number(static_cast<qlonglong>(number));
        } else {
            m_text = QString::number(static_cast<qulonglong>(number));
        }
    }

    template <std::floating_point T>
    TextArg(T number) : m_text(QString::number(static_cast<double>(number))) {}

    const QString& text() const { return m_text; }

private:
    QString m_text;
};

}  // namespace drevik::i18n
