#pragma once

#include <QFont>
#include <QString>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace drevik::i18n {
class Translations;
}
namespace drevik::components {
class DVButton;
class DVInput;
}  // namespace drevik::components

namespace drevik::screens {

// The web user dialog and its two forms are built from these, so all three read alike.
inline constexpr int kFormWidth = 400;

void closeOverlayOf(QWidget* content);
QHBoxLayout* formButtons(components::DVButton*& cancel, components::DVButton*& submit,
                         const QString& cancelText, const QString& submitText, QWidget* parent);
components::DVInput* passwordField(const QString& label, const i18n::Translations& texts,
                                   QWidget* parent);

}  // namespace drevik::screens
