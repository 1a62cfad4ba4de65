/*
 * Lets the user pick the gateway's data source and switch the capture of router traffic. A click
 * on a row or the check box starts a change on BrellocProvider through apply(), which waits for
 * the answer and then redraws the controls from the provider's state. The provider therefore holds
 * the truth, and the rows are rebuilt from it instead of being edited in place. The dialog sits in
 * a modal inside an overlay, and closing it means finishing that overlay.
 */
#include "screens/gateway/DataSourceDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "components/kit/ChoiceRow.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVModal.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitScrollBars.h"
#include "components/kit/ModalOverlay.h"
#include "components/kit/SelectDialogs.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/BrellocProvider.h"
#include "runtime/Detached.h"
#include "screens/common/Alerts.h"

namespace drevik::screens {

using components::DVButton;
using components::DVButtonType;

namespace {
// Room the dialog's title takes above the body.
constexpr int kTitleRoom = 64;
// The dialog is fixed at 400 by 400 - 64 = 336, and this margin is taken from inside that size at
// the left, right and bottom.
constexpr int kDialogMargin = 10;
}  // namespace

DataSourceDialog* DataSourceDialog::open(QWidget* view, providers::AppContext& context) {
    auto* dialog = new DataSourceDialog(context);
    const QString title = context.locale().translations().invisibleAccess().selectDataSource();
    auto* modal = new components::DVModal(title, dialog);
    components::ModalOverlay* overlay = components::ModalOverlay::open(view, modal, title);
    if (!overlay) {
        return nullptr;
    }
    // The overlay is known only after the dialog has been built and opened, so close() has nothing
    // to finish before this point.
    dialog->overlay_ = overlay;
    if (!dialog->rows_.isEmpty()) {
        // Focus goes to the selected row, or to the first row if none is selected. With an empty
        // pool there are no rows, and the overlay picks the target.
        components::ChoiceRow* first = dialog->rows_.first();
        for (components::ChoiceRow* row : dialog->rows_) {
            if (row->isSelectedEntry()) {
                first = row;
            }
        }
        first->setFocus(Qt::PopupFocusReason);
    } else {
        overlay->focusFirst();
    }
    return dialog;
}

DataSourceDialog::DataSourceDialog(providers::AppContext& context) : context_(context) {
    setObjectName(QStringLiteral("dataSourceDialog"));
    setFixedSize(kWidth, kHeight - kTitleRoom);
    const auto texts = context.locale().translations();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kDialogMargin, 0, kDialogMargin, kDialogMargin);
    column->setSpacing(12);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the scroll area itself out of the focus chain, so the keyboard lands on the rows.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    components::KitScrollBars::apply(scroll);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("dataSourceList"));
    list->setAutoFillBackground(false);
    list_ = new QVBoxLayout(list);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(0);
    // The stretch stays last because buildRows() inserts rows at their own index in front of it.
    // This keeps a short list at the top.
    list_->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    // Must come after the layout is installed on the list widget, because buildRows() finds the
    // rows' parent through list_.
    buildRows();

    auto* boxRow = new QHBoxLayout;
    boxRow->setSpacing(10);
    routerTraffic_ = new components::DVCheckbox(
        gateway().routerTrafficCapture(),
        [this](bool on) {
            apply(gateway().setRouterTrafficCapture(on), "capturing router traffic");
        },
        this);
    routerTraffic_->setObjectName(QStringLiteral("routerTraffic"));
    auto* label = new QLabel(texts.anonymisationPlatform().doYouWantToCaptureRouterTraffic(), this);
    label->setFont(components::KitFonts::text(14));
    label->setWordWrap(true);
    label->setBuddy(routerTraffic_);
    routerTraffic_->setAccessibleName(label->text());
    boxRow->addWidget(routerTraffic_, 0, Qt::AlignVCenter);
    boxRow->addWidget(label, 1, Qt::AlignVCenter);
    column->addLayout(boxRow);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    actions->addStretch(1);
    DVButton::Options cancel;
    cancel.label = texts.common().cancel();
    cancel.type = DVButtonType::secondary;
    cancel.onPressed = [this] { close(); };
    cancel_ = new DVButton(cancel, this);
    cancel_->setObjectName(QStringLiteral("cancelDataSource"));
    DVButton::Options ok;
    ok.label = texts.common().ok();
    ok.onPressed = [this] { close(); };
    ok_ = new DVButton(ok, this);
    ok_->setObjectName(QStringLiteral("okDataSource"));
    actions->addWidget(cancel_);
    actions->addWidget(ok_);
    column->addLayout(actions);
}

providers::BrellocProvider& DataSourceDialog::gateway() const {
    return context_.brelloc();
}

// Replaces all rows with new ones from the pool. It runs from the constructor, after a click and
// again when a change has been answered, so it must cope with being repeated.
void DataSourceDialog::buildRows() {
    QWidget* list = list_->parentWidget();
    bool hadFocus = false;
    for (components::ChoiceRow* row : rows_) {
        // Read before the row is hidden, since hiding a widget takes its focus away. The flag
        // later decides whether the new selected row receives focus.
        hadFocus = hadFocus || row->hasFocus();
        list_->removeWidget(row);
        // deleteLater() leaves the old row alive until the event loop gets to it, so it is hidden
        // at once to avoid showing beside its replacement.
        row->hide();
        // The row that was just chosen is still in its own click handler.
        row->deleteLater();
    }
    rows_.clear();
    const auto& pool = gateway().dataSourcePool();
    for (std::size_t index = 0; index < pool.size(); ++index) {
        const bool selected = pool[index] == gateway().dataSource();
        const QString text = QString::fromStdString(pool[index]);
        auto* row = new components::ChoiceRow(components::selectDialogTextRow(text, selected),
                                              int(index), selected, list);
        row->setAccessibleName(text);
        connect(row, &components::ChoiceRow::chosen, this, &DataSourceDialog::choose);
        connect(row, &components::ChoiceRow::stepRequested, this, [this, row](int delta) {
            // The position is looked up when the key step arrives. Steps past either end are
            // ignored: with three rows, a step of 1 from index 2 gives 3 and the focus stays.
            const int next = int(rows_.indexOf(row)) + delta;
            if (next >= 0 && next < rows_.size()) {
                rows_.at(next)->setFocus(Qt::TabFocusReason);
            }
        });
        list_->insertWidget(int(index), row);
        rows_.append(row);
        if (hadFocus && selected) {
            row->setFocus(Qt::OtherFocusReason);
        }
    }
}

void DataSourceDialog::apply(QCoro::Task<providers::FlowOutcome> change, const char* what) {
    // The coroutine takes what it needs as parameters, because these are kept in its frame, while
    // a lambda's captures would vanish with the temporary lambda. The QPointer shows whether the
    // dialog still exists after the wait.
    runtime::runDetached(
        [](QPointer<DataSourceDialog> dialog, providers::AppContext& context,
           QCoro::Task<providers::FlowOutcome> change) -> QCoro::Task<void> {
            const providers::FlowOutcome outcome = co_await std::move(change);
            // The alert needs only the context, so a refusal is reported even if the dialog has
            // been closed meanwhile.
            if (outcome.alert) {
                showAlert(context, *outcome.alert);
            }
            if (dialog) {
                // Reads the provider again instead of trusting the click, so a refused change puts
                // the box and the rows back to the stored state.
                dialog->routerTraffic_->setChecked(dialog->gateway().routerTrafficCapture());
                dialog->buildRows();
            }
        }(this, context_, std::move(change)),
        what);
}

void DataSourceDialog::choose(int index) {
    const auto& pool = gateway().dataSourcePool();
    // The index dates from when the rows were built, so it is checked against the pool as it is
    // now.
    if (index < 0 || std::size_t(index) >= pool.size()) {
        return;
    }
    apply(gateway().setDataSourceConstraint(pool[std::size_t(index)]),
          "choosing the gateway's data source");
    // Redrawn after the click has finished with the row it landed on.
    QMetaObject::invokeMethod(
        this, [this] { buildRows(); }, Qt::QueuedConnection);
}

void DataSourceDialog::close() {
    if (overlay_) {
        overlay_->finish();
    }
}

}  // namespace drevik::screens
