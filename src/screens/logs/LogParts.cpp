/*
 * Builds the shared pieces of a log view: a tool bar in two parts, icon and text labels, a
 * separator, a placeholder column, and the steps for saving a CSV file. LogToolBar hands out its
 * two row layouts for the caller to fill. The label helpers return widgets owned by the given
 * parent or, without one, by the widget whose layout takes them in, which makeStateView() relies
 * on. saveCsvAs() leaves the writing to a callback and only reports how it went.
 */
#include "screens/logs/LogParts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "components/kit/DVIcon.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitStyleSheets.h"
#include "exchange/CsvFile.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "runtime/FileDialogFolder.h"
#include "screens/common/Alerts.h"
#include "screens/common/ToolBarRowLayout.h"

namespace drevik::screens::logs {

LogToolBar::LogToolBar(QWidget* parent) : QFrame(parent) {
    // The name has to be set first, because the style sheet on the next line is built from
    // objectName().
    setObjectName(QStringLiteral("logToolBar"));
    setStyleSheet(components::styles::logToolBar(objectName()));
    parts_ = new ToolBarRowLayout(this);
    parts_->setContentsMargins(12, 6, 12, 6);
    parts_->setSpacing(8);
    auto* leadingPart = new QWidget(this);
    row_ = new QHBoxLayout(leadingPart);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(8);
    parts_->addWidget(leadingPart);
    trailingPart_ = new QWidget(this);
    trailing_ = new QHBoxLayout(trailingPart_);
    trailing_->setContentsMargins(0, 0, 0, 0);
    trailing_->setSpacing(8);
    parts_->addWidget(trailingPart_);
    // Until something goes into it, the trailing row takes no room.
    trailingPart_->setVisible(false);
}

// Asking for the row is what makes it visible, so call this only when about to add a control; a
// mere look would show an empty part and its spacing.
QHBoxLayout* LogToolBar::trailing() {
    trailingPart_->setVisible(true);
    return trailing_;
}

void LogToolBar::setMargins(const QMargins& margins) {
    parts_->setContentsMargins(margins);
}

QLabel* iconLabel(components::MaterialIcon icon, int size, QColor colour, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(components::DVIcon(icon, size, colour).pixmap(label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    // A picture beside a text that says the same: nothing for a screen reader to read.
    label->setAccessibleName(QStringLiteral(" "));
    return label;
}

QLabel* textLabel(const QString& text, int pixelSize, QColor colour, bool bold, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(components::KitFonts::text(pixelSize, bold ? QFont::Bold : QFont::Normal));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QFrame* verticalSeparator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFixedWidth(1);
    line->setFixedHeight(20);
    line->setStyleSheet(components::styles::filledLine(components::colours::fieldBorder));
    return line;
}

// Title and detail start empty and the note starts hidden, so the caller fills in the texts and
// shows the note if it has one. The struct only points at the labels: view.widget owns them, and
// also the retry button, which its layout reparents. A null button leaves the column without one.
StateView makeStateView(components::MaterialIcon icon, QColor iconColour, QWidget* retryButton,
                        QWidget* parent) {
    StateView view;
    view.widget = new QWidget(parent);
    auto* column = new QVBoxLayout(view.widget);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(8);
    column->addWidget(iconLabel(icon, 48, iconColour), 0, Qt::AlignHCenter);
    view.title = textLabel({}, 16, components::colours::navy, true);
    view.title->setAlignment(Qt::AlignCenter);
    column->addWidget(view.title);
    view.detail = textLabel({}, 13, components::colours::disabledGrey);
    view.detail->setAlignment(Qt::AlignCenter);
    view.detail->setWordWrap(true);
    column->addWidget(view.detail);
    view.note = textLabel({}, 13, components::colours::disabledGrey);
    view.note->setAlignment(Qt::AlignCenter);
    view.note->setWordWrap(true);
    view.note->hide();
    column->addWidget(view.note);
    if (retryButton) {
        column->addWidget(retryButton, 0, Qt::AlignHCenter);
    }
    return view;
}

void saveCsvAs(QWidget* parent, providers::AppContext& context, const QString& fileName,
               const std::function<std::optional<QString>(const QString&)>& write) {
    const auto audit = context.locale().translations().auditLog();
    // Only the last part of `fileName` is suggested: "logs/traffic.csv" becomes "traffic.csv", so
    // the folder comes from FileDialogFolder alone.
    const QString path = QFileDialog::getSaveFileName(
        parent, audit.exportCsv(),
        runtime::FileDialogFolder::suggestion(QFileInfo(fileName).fileName()),
        QStringLiteral("CSV (*.csv)"));
    // An empty path means the user cancelled: nothing is written, remembered or announced.
    if (path.isEmpty()) {
        return;
    }
    // Remembered before writing, so the next dialog starts from this folder even if the write
    // fails.
    runtime::FileDialogFolder::remember(path);
    // The callback answers nothing on success and the reason as text on failure, which picks the
    // message below.
    const std::optional<QString> failure = write(path);
    showAlert(context, failure ? audit.exportFailed() + QStringLiteral(": ") + *failure
                               : audit.exportedTo() + QStringLiteral(": ") + path);
}

}  // namespace drevik::screens::logs
