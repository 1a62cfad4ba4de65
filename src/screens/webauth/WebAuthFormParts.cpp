/*
 * Builds the pieces that web user dialogs share: a row with a cancel and a submit button, a
 * labelled password field, and a way to close the overlay around some content. The builders attach
 * no actions, so a caller wires the buttons it gets back.
 */
#include "screens/webauth/WebAuthFormParts.h"

#include <QHBoxLayout>
#include <QLabel>

#include "components/kit/DVButton.h"
#include "components/kit/DVInput.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/ModalOverlay.h"
#include "i18n/LocaleSettings.h"

namespace drevik::screens {

using components::DVButton;
using components::DVInput;

// The search starts at the content itself and stops at the nearest ModalOverlay, so one further
// out stays open. With no overlay above, or with null, nothing happens.
void closeOverlayOf(QWidget* content) {
    for (QWidget* up = content; up; up = up->parentWidget()) {
        if (auto* overlay = qobject_cast<components::ModalOverlay*>(up)) {
            overlay->finish();
            return;
        }
    }
}

// Both pointer arguments are outputs and get overwritten. The row has no parent until the caller
// adds it to a layout.
QHBoxLayout* formButtons(DVButton*& cancel, DVButton*& submit, const QString& cancelText,
                         const QString& submitText, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    cancel = new DVButton({.label = cancelText,
                           .type = components::DVButtonType::secondary,
                           .height = 40,
                           .width = 120},
                          parent);
    submit = new DVButton({.label = submitText, .height = 40}, parent);
    row->addWidget(cancel);
    row->addWidget(submit);
    return row;
}

DVInput* passwordField(const QString& label, const i18n::Translations& texts, QWidget* parent) {
    auto* field = new DVInput({.type = components::DVInputType::password,
                               .label = label,
                               .autofillHints = {components::DVAutofillHint::password}},
                              parent);
    // The label is part of both eye names, so two password fields in one form can be told apart.
    field->setEyeNames(texts.common().showPassword() + QStringLiteral(", ") + label,
                       texts.common().hidePassword() + QStringLiteral(", ") + label);
    return field;
}

}  // namespace drevik::screens
