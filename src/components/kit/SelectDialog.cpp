/*
 * Builds a scrolling list of choice rows, with a filter field above it when the list is long, and
 * shows it in a modal overlay. rows_ and filterTexts_ run parallel to the caller's entries, and
 * filtering only hides rows, so positions stay equal to full-list indexes. Clicks and Enter in the
 * filter meet in choose(), which reports one index and finishes the overlay. The arrow keys move
 * the focus between the filter and the rows still shown.
 */
#include "components/kit/SelectDialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "components/kit/ChoiceRow.h"
#include "components/kit/DVInput.h"
#include "components/kit/DVModal.h"
#include "components/kit/KitScrollBars.h"
#include "components/kit/ModalOverlay.h"
#include "components/kit/Spacing.h"
#include "components/kit/TextMatch.h"
#include "components/kit/WidgetText.h"

namespace drevik::components {

SelectDialog* SelectDialog::open(QWidget* view, SelectDialogOptions options) {
    auto* dialog = new SelectDialog(std::move(options));
    auto* modal = new DVModal(dialog->options_.title, dialog);
    dialog->modal_ = modal;
    ModalOverlay* overlay = ModalOverlay::open(view, modal, dialog->options_.title);
    // The overlay has already deleted the modal at this point, so nothing is left to free here.
    if (!overlay) {
        return nullptr;
    }
    dialog->overlay_ = overlay;
    // Opening the overlay focused the first control it found; this moves the focus to the filter
    // or the selected row instead.
    dialog->focusInitial();
    return dialog;
}

SelectDialog::SelectDialog(SelectDialogOptions options) : options_(std::move(options)) {
    setFixedSize(kBodyWidth + 2 * kSideMargin, kBodyHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    column->setSpacing(8);

    // A negative count is treated as an empty list. Ten entries get no filter field, eleven do.
    const int count = qMax(0, options_.count);
    if (count > kFilterThreshold) {
        filter_ = new DVInput({.type = DVInputType::text,
                               .label = options_.filterLabel,
                               .height = 44,
                               .onSubmitted = [this] { chooseFirstMatch(); }},
                              this);
        filter_->editor()->setAccessibleName(options_.filterLabel.isEmpty() ? options_.title
                                                                            : options_.filterLabel);
        filter_->editor()->installEventFilter(this);
        connect(filter_, &DVInput::textChanged, this, [this] { applyFilter(); });
        column->addWidget(filter_);
    }

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without this the scroll area would be a Tab stop of its own between the filter and the rows.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setAutoFillBackground(false);
    KitScrollBars::apply(scroll_);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("choiceList"));
    auto* entries = new QVBoxLayout(list);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(0);
    for (int index = 0; index < count; ++index) {
        QWidget* view =
            options_.makeRow ? options_.makeRow(index, index == options_.selectedIndex) : nullptr;
        // An empty widget stands in for a missing view, so that every index still has its row and
        // filter text.
        if (!view) {
            view = new QWidget;
        }
        // The text is read once, while the list is built; later changes to a row's view do not
        // affect filtering.
        filterTexts_.append(options_.filterText ? options_.filterText(index) : widgetText(view));
        auto* row = new ChoiceRow(view, index, index == options_.selectedIndex, list);
        connect(row, &ChoiceRow::chosen, this, &SelectDialog::choose);
        connect(row, &ChoiceRow::stepRequested, this, [this, row](int delta) { step(row, delta); });
        entries->addWidget(row);
        rows_.append(row);
    }
    entries->addWidget(Spacing::vertical(20));
    // The stretch takes up spare height, so a short or filtered list stays at the top.
    entries->addStretch(1);
    scroll_->setWidget(list);
    list->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);
}

QList<int> SelectDialog::visibleIndexes() const {
    QList<int> indexes;
    // isHidden() tests only the row's own flag, so rows scrolled out of sight, or in a dialog not
    // yet on screen, still count.
    for (const ChoiceRow* row : rows_) {
        if (!row->isHidden()) {
            indexes.append(row->index());
        }
    }
    return indexes;
}

void SelectDialog::setFilter(const QString& query) {
    if (filter_) {
        filter_->setText(query);
    }
}

void SelectDialog::applyFilter() {
    const QString query = filter_ ? filter_->text() : QString();
    for (int i = 0; i < rows_.size(); ++i) {
        rows_.at(i)->setHidden(!TextMatch::matches(filterTexts_.at(i), query));
    }
}

void SelectDialog::chooseFirstMatch() {
    const QList<int> left = visibleIndexes();
    if (!left.isEmpty()) {
        choose(left.first());
    }
}

void SelectDialog::choose(int index) {
    // A second click while the dialog closes must not report a second choice.
    if (chosen_ || (overlay_ && overlay_->isClosing())) {
        return;
    }
    chosen_ = true;
    // The callback may destroy this dialog, so after it only locals are used; the weak pointer
    // turns null if the overlay went too.
    QPointer<ModalOverlay> overlay = overlay_;
    // Copied: the callback may close the view that opened the dialog, and this dialog with it.
    auto onChosen = options_.onChosen;
    if (onChosen) {
        onChosen(index);
    }
    if (overlay) {
        overlay->finish();
    }
}

// Moves the focus from a row in steps of delta, skipping hidden rows: with rows 1 and 2 hidden,
// stepping down from row 0 lands on row 3. Going up past the first shown row returns to the filter
// field if there is one, and going down past the last does nothing.
void SelectDialog::step(ChoiceRow* from, int delta) {
    const int at = int(rows_.indexOf(from));
    for (int i = at + delta; i >= 0 && i < rows_.size(); i += delta) {
        if (!rows_.at(i)->isHidden()) {
            rows_.at(i)->setFocus(Qt::TabFocusReason);
            scroll_->ensureWidgetVisible(rows_.at(i), 0, 0);
            return;
        }
    }
    if (delta < 0 && filter_) {
        filter_->setFocus(Qt::TabFocusReason);
    }
}

void SelectDialog::focusInitial() {
    // Both layouts are applied now because the rows need their final positions before
    // ensureWidgetVisible() can scroll to one.
    layout()->activate();
    scroll_->widget()->layout()->activate();
    if (filter_) {
        filter_->setFocus(Qt::PopupFocusReason);
        return;
    }
    ChoiceRow* target = nullptr;
    // An index of -1 or one past the end falls back to the first row; an empty list leaves the
    // focus where the overlay put it.
    if (options_.selectedIndex >= 0 && options_.selectedIndex < rows_.size()) {
        target = rows_.at(options_.selectedIndex);
    } else if (!rows_.isEmpty()) {
        target = rows_.first();
    }
    if (target) {
        target->setFocus(Qt::PopupFocusReason);
        scroll_->ensureWidgetVisible(target, 0, 0);
    }
}

bool SelectDialog::eventFilter(QObject* watched, QEvent* event) {
    // Down in the filter field goes to the first row still shown. The key is consumed even when no
    // row is left.
    if (filter_ && watched == filter_->editor() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        for (ChoiceRow* row : rows_) {
            if (!row->isHidden()) {
                row->setFocus(Qt::TabFocusReason);
                scroll_->ensureWidgetVisible(row, 0, 0);
                break;
            }
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace drevik::components
