/*
 * Shows a service's details in a modal of fixed size. The texts are read once into plain strings,
 * so an open dialog does not follow later changes of the service. The body is built first, then
 * wrapped in a modal and handed to the overlay, and only then can the OK button be given something
 * to close.
 */
#include "screens/services/ServiceInfoDialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/DVModal.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/ModalOverlay.h"
#include "i18n/LocaleSettings.h"

namespace drevik::screens {

namespace {
// Width and height alike; the stretch below the lines takes up the spare height.
constexpr int kSide = 500;
}

components::ModalOverlay* showServiceInfoDialog(QWidget* view,
                                                const models::DrevikTenantAccess& service,
                                                const i18n::Translations& texts) {
    const auto& words = texts.invisibleServices();
    const QStringList lines{
        words.nameName(QString::fromStdString(service.nickname)),
        words.organizationName(QString::fromStdString(service.tenantName)),
        words.statusStatus(service.active ? words.online() : words.offline()),
        words.localUriUri(QString::fromStdString(service.localURI.toString())),
    };

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("serviceInfo"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(12);
    for (const QString& line : lines) {
        auto* label = new QLabel(line, body);
        label->setObjectName(QStringLiteral("serviceInfoLine"));
        label->setFont(components::KitFonts::text(15));
        label->setWordWrap(true);
        // This call also sets a focus policy of its own, so StrongFocus has to come after it. With
        // that, Tab reaches each line and its text can be selected from the keyboard.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::StrongFocus);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, components::colours::navy);
        label->setPalette(palette);
        column->addWidget(label);
    }
    column->addStretch(1);
    auto* close = new components::DVButton({.label = texts.common().ok(), .width = 120}, body);
    close->setObjectName(QStringLiteral("serviceInfoClose"));
    column->addWidget(close, 0, Qt::AlignRight);

    const QString title = words.serviceInfo();
    auto* modal = new components::DVModal(title, body);
    modal->setFixedSize(kSide, kSide);
    components::ModalOverlay* overlay = components::ModalOverlay::open(view, modal, title);
    // The button's handler needs the overlay, which exists only from here on. Without one, null
    // goes back to the caller.
    if (overlay) {
        close->setOnPressed([overlay] { overlay->finish(); });
        overlay->focusFirst();
    }
    return overlay;
}

}  // namespace drevik::screens
