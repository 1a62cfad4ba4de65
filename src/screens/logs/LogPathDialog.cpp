/*
 * Shows a small form for a log directory in a modal overlay and reports the answer through a
 * callback. open() creates the dialog, wraps it in a modal and hooks up the overlay; the buttons,
 * the Return key and a dismissed overlay then all lead to finish(). That method closes the overlay
 * and gives the answer at most once, whichever way out was taken first.
 */
#include "screens/logs/LogPathDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/DVIcon.h"
#include "components/kit/DVModal.h"
#include "components/kit/KitFonts.h"
#include "components/kit/ModalOverlay.h"
#include "i18n/Translations.h"
#include "screens/logs/LogFormat.h"
#include "screens/logs/LogParts.h"

namespace drevik::screens::logs {

LogPathDialog* LogPathDialog::open(QWidget* view, const QString& current,
                                   const i18n::Translations& texts, Done done) {
    auto* dialog = new LogPathDialog(current, texts, std::move(done));
    const QString title = texts.auditLog().changeLogPath();
    auto* modal = new components::DVModal(title, dialog);
    dialog->overlay_ = components::ModalOverlay::open(view, modal, title);
    // Without an overlay there is nothing to show: the caller gets null and `done` is not called.
    if (!dialog->overlay_) {
        return nullptr;
    }
    // The dialog is the context object, so this connection ends with it and the lambda cannot run
    // on a destroyed dialog.
    connect(dialog->overlay_, &components::ModalOverlay::dismissed, dialog,
            [dialog] { dialog->finish(std::nullopt); });
    dialog->field_->setFocus();
    return dialog;
}

LogPathDialog::LogPathDialog(const QString& current, const i18n::Translations& texts, Done done)
    : done_(std::move(done)) {
    const auto audit = texts.auditLog();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(6);
    column->addWidget(textLabel(audit.logDirectoryPath(), 12, components::colours::navy, true));
    field_ = new QLineEdit(current, this);
    field_->setPlaceholderText(QStringLiteral("/var/log/drevik"));
    field_->setAccessibleName(audit.logDirectoryPath());
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(13);
    field_->setFont(mono);
    field_->setMinimumWidth(360);
    field_->setMinimumHeight(40);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(iconLabel(glyph::folder, 20, components::colours::navy));
    fieldRow->addWidget(field_, 1);
    column->addLayout(fieldRow);
    // Keeps the configured path in sight while the field above is edited; an empty path is shown
    // as not configured.
    column->addWidget(textLabel(audit.current() + QStringLiteral(": ") +
                                    (current.isEmpty() ? audit.notConfigured() : current),
                                11, components::colours::disabledGrey));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cancel_ = new components::DVButton(
        {.label = audit.cancel(), .type = components::DVButtonType::secondary, .width = 110}, this);
    save_ = new components::DVButton({.label = audit.save(), .width = 110}, this);
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    column->addSpacing(10);
    column->addLayout(buttons);
    cancel_->setOnPressed([this] { finish(std::nullopt); });
    save_->setOnPressed([this] { finish(field_->text()); });
    connect(field_, &QLineEdit::returnPressed, this, [this] { finish(field_->text()); });
}

// The callback is taken out of the member before the overlay closes, so a second call, such as one
// from a dismissed signal during closing, finds it empty and reports nothing. It runs last and
// from a local variable, so it may bring down the dialog without touching freed members.
void LogPathDialog::finish(std::optional<QString> answer) {
    Done done = std::move(done_);
    // A moved-from std::function has no specified state, so it is emptied explicitly.
    done_ = nullptr;
    if (overlay_ && !overlay_->isClosing()) {
        overlay_->finish();
    }
    if (done) {
        done(std::move(answer));
    }
}

}  // namespace drevik::screens::logs
