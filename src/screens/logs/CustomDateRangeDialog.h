#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QCalendarWidget;
class QPushButton;
class QStackedWidget;
class QTimeEdit;

namespace drevik::components {
class DVButton;
class ModalOverlay;
}  // namespace drevik::components

namespace drevik::screens::logs {

// Picks the start and end of the traffic log's custom range: a click on a date opens a day
// picker limited to what the range allows, then a time picker. The start lies at most 365 days
// back and not after the end; the end not before the start nor after now.
class CustomDateRangeDialog : public QWidget {
    Q_OBJECT
public:
    using Range = std::pair<QDateTime, QDateTime>;
    using Done = std::function<void(std::optional<Range>)>;

    // Opens over the window that holds `view`; `done` gets the range, or nothing when the dialog
    // is cancelled or dismissed.
    static CustomDateRangeDialog* open(QWidget* view, std::optional<QDateTime> start,
                                       std::optional<QDateTime> end, Done done,
                                       QDateTime now = QDateTime::currentDateTime());

    QDateTime start() const { return start_; }
    QDateTime end() const { return end_; }
    QPushButton* startRow() const { return startRow_; }
    QPushButton* endRow() const { return endRow_; }
    components::DVButton* applyButton() const { return apply_; }
    components::DVButton* cancelButton() const { return cancel_; }
    QCalendarWidget* calendar() const { return calendar_; }
    QTimeEdit* timeEdit() const { return time_; }
    // Which page shows: 0 the two dates, 1 the day picker, 2 the time picker.
    int page() const;

    // What the clicks do, also for tests: open the day picker for a date; a day chosen; a time
    // chosen; a picker cancelled.
    void pickStart();
    void pickEnd();
    void chooseDay(const QDate& day);
    void chooseTime(const QTime& time);
    void cancelPicker();

private:
    CustomDateRangeDialog(std::optional<QDateTime> start, std::optional<QDateTime> end, Done done,
                          QDateTime now);
    void finish(std::optional<Range> answer);
    void redraw();

    QDateTime now_;
    QDateTime start_;
    QDateTime end_;
    Done done_;
    bool pickingStart_ = true;
    QDate pickedDay_;
    components::ModalOverlay* overlay_ = nullptr;
    QStackedWidget* pages_;
    QPushButton* startRow_;
    QPushButton* endRow_;
    components::DVButton* apply_;
    components::DVButton* cancel_;
    QCalendarWidget* calendar_;
    QTimeEdit* time_;
};

}  // namespace drevik::screens::logs
