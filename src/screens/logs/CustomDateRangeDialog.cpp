/*
 * Lets the user choose a start and an end moment in a modal with three stacked pages: the two
 * dates, a calendar and a time field. A click on a date row leads to the calendar, chooseDay() on
 * to the time, and chooseTime() stores the result and returns to the first page. One flag,
 * pickingStart_, tells the shared calendar and time pages which end is being edited. The answer
 * goes to the caller at most once, as a range or as nullopt, through finish().
 */
#include "screens/logs/CustomDateRangeDialog.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "components/kit/DVButton.h"
#include "components/kit/DVIcon.h"
#include "components/kit/DVModal.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitStyleSheets.h"
#include "components/kit/ModalOverlay.h"
#include "screens/logs/LogFormat.h"

namespace drevik::screens::logs {

namespace {
constexpr int kDaysBack = 365;
const QString kTitle = QStringLiteral("Select Custom Date Range");
const QString kShown = QStringLiteral("MMM dd, yyyy HH:mm");

// Drops seconds and milliseconds, so 14:30:45 becomes 14:30:00, the precision the time field
// shows.
QDateTime wholeMinutes(const QDateTime& time) {
    QDateTime copy = time;
    copy.setTime(QTime(time.time().hour(), time.time().minute()));
    return copy;
}

QPushButton* dateRow(QWidget* parent) {
    auto* row = new QPushButton(parent);
    row->setIcon(components::DVIcon(glyph::calendar, 20).toIcon());
    row->setFont(components::KitFonts::text(13));
    row->setMinimumHeight(48);
    row->setStyleSheet(components::styles::dateRow());
    return row;
}
}  // namespace

CustomDateRangeDialog* CustomDateRangeDialog::open(QWidget* view, std::optional<QDateTime> start,
                                                   std::optional<QDateTime> end, Done done,
                                                   QDateTime now) {
    auto* dialog = new CustomDateRangeDialog(std::move(start), std::move(end), std::move(done),
                                             std::move(now));
    auto* modal = new components::DVModal(kTitle, dialog);
    dialog->overlay_ = components::ModalOverlay::open(view, modal, kTitle);
    // The dialog is built before the overlay exists, so overlay_ is set afterwards; if opening
    // fails the caller gets null and done is not called.
    if (!dialog->overlay_) {
        return nullptr;
    }
    connect(dialog->overlay_, &components::ModalOverlay::dismissed, dialog,
            [dialog] { dialog->finish(std::nullopt); });
    dialog->overlay_->focusFirst();
    return dialog;
}

// Without given values the range is the 7 days up to now. The defaults read now_, so the class
// must declare now_ before start_ and end_: members are initialised in order of declaration.
CustomDateRangeDialog::CustomDateRangeDialog(std::optional<QDateTime> start,
                                             std::optional<QDateTime> end, Done done, QDateTime now)
    : now_(std::move(now)),
      start_(start.value_or(now_.addDays(-7))),
      end_(end.value_or(now_)),
      done_(std::move(done)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 20);
    pages_ = new QStackedWidget(this);
    column->addWidget(pages_);

    // The order of addWidget() fixes the page numbers used elsewhere: 0 for the dates, 1 for the
    // calendar, 2 for the time.
    auto* dates = new QWidget;
    auto* datesColumn = new QVBoxLayout(dates);
    datesColumn->setContentsMargins(0, 0, 0, 0);
    datesColumn->setSpacing(10);
    startRow_ = dateRow(dates);
    endRow_ = dateRow(dates);
    datesColumn->addWidget(startRow_);
    datesColumn->addWidget(endRow_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cancel_ = new components::DVButton({.label = QStringLiteral("Cancel"),
                                        .type = components::DVButtonType::secondary,
                                        .width = 110},
                                       dates);
    apply_ = new components::DVButton({.label = QStringLiteral("Apply"), .width = 110}, dates);
    buttons->addWidget(cancel_);
    buttons->addWidget(apply_);
    datesColumn->addLayout(buttons);
    pages_->addWidget(dates);

    auto* dayPage = new QWidget;
    auto* dayColumn = new QVBoxLayout(dayPage);
    dayColumn->setContentsMargins(0, 0, 0, 0);
    calendar_ = new QCalendarWidget(dayPage);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setAccessibleName(QStringLiteral("Start Date"));
    dayColumn->addWidget(calendar_);
    auto* dayCancel = new components::DVButton({.label = QStringLiteral("Cancel"),
                                                .type = components::DVButtonType::secondary,
                                                .width = 110},
                                               dayPage);
    dayColumn->addWidget(dayCancel, 0, Qt::AlignRight);
    pages_->addWidget(dayPage);

    auto* timePage = new QWidget;
    auto* timeColumn = new QVBoxLayout(timePage);
    timeColumn->setContentsMargins(0, 0, 0, 0);
    time_ = new QTimeEdit(timePage);
    time_->setDisplayFormat(QStringLiteral("HH:mm"));
    time_->setFont(components::KitFonts::text(18));
    time_->setMinimumHeight(44);
    timeColumn->addWidget(time_);
    auto* timeButtons = new QHBoxLayout;
    timeButtons->addStretch();
    auto* timeCancel = new components::DVButton({.label = QStringLiteral("Cancel"),
                                                 .type = components::DVButtonType::secondary,
                                                 .width = 110},
                                                timePage);
    auto* timeOk =
        new components::DVButton({.label = QStringLiteral("OK"), .width = 110}, timePage);
    timeButtons->addWidget(timeCancel);
    timeButtons->addWidget(timeOk);
    timeColumn->addLayout(timeButtons);
    pages_->addWidget(timePage);

    connect(startRow_, &QPushButton::clicked, this, &CustomDateRangeDialog::pickStart);
    connect(endRow_, &QPushButton::clicked, this, &CustomDateRangeDialog::pickEnd);
    // A double click can emit both signals; the first moves on to page 2, and chooseDay() then
    // ignores the second because page 1 is no longer shown.
    connect(calendar_, &QCalendarWidget::activated, this, &CustomDateRangeDialog::chooseDay);
    connect(calendar_, &QCalendarWidget::clicked, this, &CustomDateRangeDialog::chooseDay);
    cancel_->setOnPressed([this] { finish(std::nullopt); });
    apply_->setOnPressed([this] { finish(Range{start_, end_}); });
    dayCancel->setOnPressed([this] { cancelPicker(); });
    timeCancel->setOnPressed([this] { cancelPicker(); });
    timeOk->setOnPressed([this] { chooseTime(time_->time()); });
    setMinimumWidth(340);
    redraw();
}

int CustomDateRangeDialog::page() const {
    return pages_->currentIndex();
}

void CustomDateRangeDialog::redraw() {
    startRow_->setText(QStringLiteral("Start Date\n") + start_.toString(kShown));
    startRow_->setAccessibleName(QStringLiteral("Start Date, ") + start_.toString(kShown));
    endRow_->setText(QStringLiteral("End Date\n") + end_.toString(kShown));
    endRow_->setAccessibleName(QStringLiteral("End Date, ") + end_.toString(kShown));
}

void CustomDateRangeDialog::pickStart() {
    pickingStart_ = true;
    // The start can be at most 365 days back and no later than the end's day. The range goes in
    // before the selected date, which must lie inside it.
    calendar_->setDateRange(now_.date().addDays(-kDaysBack), end_.date());
    calendar_->setSelectedDate(start_.date());
    calendar_->setAccessibleName(QStringLiteral("Start Date"));
    pages_->setCurrentIndex(1);
    calendar_->setFocus();
}

void CustomDateRangeDialog::pickEnd() {
    pickingStart_ = false;
    // Mirrors pickStart(): the end may fall on the start's own day but not after the day of now_.
    calendar_->setDateRange(start_.date(), now_.date());
    calendar_->setSelectedDate(end_.date());
    calendar_->setAccessibleName(QStringLiteral("End Date"));
    pages_->setCurrentIndex(1);
    calendar_->setFocus();
}

void CustomDateRangeDialog::chooseDay(const QDate& day) {
    if (page() != 1 || day < calendar_->minimumDate() || day > calendar_->maximumDate()) {
        return;
    }
    pickedDay_ = day;
    // Preset with the present time of that end, so OK without an edit keeps its hour and minute
    // unless the limits step in.
    time_->setTime((pickingStart_ ? start_ : end_).time());
    time_->setAccessibleName(pickingStart_ ? QStringLiteral("Start Date")
                                           : QStringLiteral("End Date"));
    pages_->setCurrentIndex(2);
    time_->setFocus();
}

void CustomDateRangeDialog::chooseTime(const QTime& time) {
    if (page() != 2) {
        return;
    }
    QDateTime picked = wholeMinutes(QDateTime(pickedDay_, time));
    // The day limits leave the time on the boundary day open: keep the order and the bounds.
    if (pickingStart_) {
        // The lower limit is cut to the minute as well: with now at 14:30:45, a pick of 14:30 on
        // the earliest day stays 14:30:00 rather than becoming 14:30:45. std::clamp needs its
        // lower bound not above the upper, so end_ must not lie before that limit.
        picked = std::clamp(picked, wholeMinutes(now_.addDays(-kDaysBack)), end_);
        start_ = picked;
    } else {
        // With now at 14:30:45, picking 18:00 on that day yields 14:30:45. Here start_ must not be
        // later than now_.
        picked = std::clamp(picked, start_, now_);
        end_ = picked;
    }
    pages_->setCurrentIndex(0);
    redraw();
    (pickingStart_ ? startRow_ : endRow_)->setFocus();
}

// After construction start_ and end_ are written in chooseTime() alone, so leaving a picker here
// needs no undo.
void CustomDateRangeDialog::cancelPicker() {
    pages_->setCurrentIndex(0);
    (pickingStart_ ? startRow_ : endRow_)->setFocus();
}

// The callback is moved out and cleared before the overlay is touched, so a nested or repeated
// call finds nothing to run. After the overlay's finish only locals are used, so the callback does
// not depend on this dialog's members still being there.
void CustomDateRangeDialog::finish(std::optional<Range> answer) {
    Done done = std::move(done_);
    done_ = nullptr;
    if (overlay_ && !overlay_->isClosing()) {
        overlay_->finish();
    }
    if (done) {
        done(std::move(answer));
    }
}

}  // namespace drevik::screens::logs
