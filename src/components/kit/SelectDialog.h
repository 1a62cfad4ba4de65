#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "components/kit/ModalOverlay.h"
#include "components/kit/SelectDialogOptions.h"

class QScrollArea;

namespace drevik::components {

class ChoiceRow;
class DVInput;
class DVModal;

// The list dialog: a modal titled list of entries; a click (or Enter) on one reports its index
// and closes the dialog, dismissing it reports nothing. Long lists get a filter field above the
// entries that narrows them as the user types.
class SelectDialog : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFilterThreshold = 10;
    static constexpr int kBodyWidth = 316;
    static constexpr int kBodyHeight = 381;
    static constexpr int kSideMargin = 10;

    // Opens the dialog over the window that holds `view`; null when there is none.
    static SelectDialog* open(QWidget* view, SelectDialogOptions options);

    ModalOverlay* overlay() const { return overlay_; }
    DVModal* modal() const { return modal_; }
    DVInput* filterField() const { return filter_; }
    QScrollArea* scrollArea() const { return scroll_; }
    const QList<ChoiceRow*>& rows() const { return rows_; }
    // The full-list indexes of the entries the filter leaves, in order.
    QList<int> visibleIndexes() const;

    void setFilter(const QString& query);
    // What Enter in the filter field does: chooses the first entry left, if any.
    void chooseFirstMatch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SelectDialog(SelectDialogOptions options);
    void choose(int index);
    void applyFilter();
    void step(ChoiceRow* from, int delta);
    void focusInitial();

    SelectDialogOptions options_;
    QPointer<ModalOverlay> overlay_;
    DVModal* modal_ = nullptr;
    DVInput* filter_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QList<ChoiceRow*> rows_;
    QList<QString> filterTexts_;
    bool chosen_ = false;
};

}  // namespace drevik::components
