/*
 * Reads the service's log in the background and shows one of three stacked pages: loading, error
 * or the log with its tools. fetch() starts the coroutine load(), which fills the text, platform,
 * version and state fields; showState() then carries those fields into the widgets. The same
 * fields feed the fault report, which is built anew for each copy or save and goes through
 * redaction on the way. The e-mail button opens a mail link made from the platform and version,
 * without the log. Work that finishes after the dialog has closed is cut off by the epoch ticket
 * before it can touch a widget.
 */
#include "screens/settings/LogsDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

#include "components/kit/DVButton.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVIconWidget.h"
#include "components/kit/DVLoadingIcon.h"
#include "components/kit/DVModal.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitStyleSheets.h"
#include "components/kit/ModalOverlay.h"
#include "config/BuildConfig.h"
#include "exchange/ClientLogFile.h"
#include "exchange/FaultReport.h"
#include "i18n/LocaleSettings.h"
#include "link/api/DrevikServiceError.h"
#include "models/DrevikVersion.h"
#include "providers/AppContext.h"
#include "providers/AuthProvider.h"
#include "runtime/Detached.h"
#include "runtime/FileDialogFolder.h"
#include "runtime/log/Logger.h"
#include "screens/common/ScreenLinks.h"

namespace drevik::screens {

using namespace std::chrono_literals;
using components::DVIcon;
using components::MaterialIcon;

namespace {

constexpr auto kCopiedFor = 2s;
constexpr QColor kCopiedGreen = components::colours::successGreen;

// The colour goes in through the palette's WindowText role, which a label uses for its text, so no
// style sheet is needed. Wrapping matters for the error label, whose message can be of any length.
QLabel* logsText(const QString& text, qreal size, QFont::Weight weight, QColor colour,
                 QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(components::KitFonts::text(size, weight));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QString savedReportSuggestion() {
    return runtime::FileDialogFolder::suggestion(QStringLiteral("drevik-orlu-report.txt"));
}

}  // namespace

// Builds all three pages up front, in the order loading, error, loaded; showState() picks them by
// these positions, so a page added or moved here needs the same change there. Both `context` and
// `links` are kept by reference and must outlive the widget.
LogsDialogContent::LogsDialogContent(providers::AppContext& context, const ScreenLinks& links,
                                     QWidget* parent)
    : QWidget(parent),
      context_(context),
      links_(links),
      settings_(context),
      clientLogDirectory_(exchange::clientLogDirectory()) {
    const auto texts = context_.locale().translations();
    setObjectName(QStringLiteral("applicationLogs"));
    setFixedSize(316, 381);
    // The default target is a file dialog; setSaveTarget() can replace it. Cancelling the dialog
    // gives an empty path, which saveReport() takes as nothing to save.
    saveTarget_ = [this] {
        const QString picked = QFileDialog::getSaveFileName(
            this, context_.locale().translations().reportABug().saveReport(),
            savedReportSuggestion(), QStringLiteral("Text (*.txt)"));
        runtime::FileDialogFolder::remember(picked);
        return picked;
    };

    pages_ = new QStackedWidget(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 0, 10, 0);
    outer->addWidget(pages_);

    // Loading.
    auto* loading = new QWidget(pages_);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new components::DVLoadingIcon(24, components::colours::navy, loading),
                             0, Qt::AlignCenter);
    loadingColumn->addWidget(
        logsText(texts.common().loading(), 14, QFont::Medium, components::colours::navy, loading));
    loadingColumn->addStretch(1);
    // Becomes page 0.
    pages_->addWidget(loading);

    // Error.
    auto* error = new QWidget(pages_);
    auto* errorColumn = new QVBoxLayout(error);
    errorColumn->addStretch(1);
    errorColumn->addWidget(
        new components::DVIconWidget(
            DVIcon(MaterialIcon::errorOutline, 48, components::colours::errorRed), error),
        0, Qt::AlignCenter);
    errorColumn->addWidget(logsText(texts.common().error(), 16, QFont::DemiBold,
                                    components::colours::errorRed, error));
    errorLabel_ = logsText(QString(), 12, QFont::Normal, components::colours::navy, error);
    errorLabel_->setObjectName(QStringLiteral("logsError"));
    errorLabel_->setContentsMargins(24, 0, 24, 0);
    errorColumn->addWidget(errorLabel_);
    errorColumn->addStretch(1);
    // Becomes page 1.
    pages_->addWidget(error);

    // Loaded.
    auto* loaded = new QWidget(pages_);
    auto* column = new QVBoxLayout(loaded);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* tools = new QHBoxLayout;
    tools->setSpacing(12);
    tools->addStretch(1);
    copy_ = new components::DVIconButton(DVIcon(MaterialIcon::contentCopy, 20),
                                         texts.common().copyToClipboard(), loaded);
    copy_->setObjectName(QStringLiteral("copyLog"));
    copy_->setToolTip(texts.common().copyToClipboard());
    connect(copy_, &QAbstractButton::clicked, this, &LogsDialogContent::copyReport);
    reload_ = new components::DVIconButton(DVIcon(MaterialIcon::refresh, 20),
                                           texts.reportABug().reload(), loaded);
    reload_->setObjectName(QStringLiteral("reloadLog"));
    reload_->setToolTip(texts.reportABug().reload());
    connect(reload_, &QAbstractButton::clicked, this, &LogsDialogContent::fetch);
    tools->addWidget(copy_);
    tools->addWidget(reload_);
    column->addLayout(tools);
    column->addSpacing(8);

    logView_ = new QPlainTextEdit(loaded);
    logView_->setObjectName(QStringLiteral("logView"));
    // Read-only mode resets the interaction flags, so it has to be set before the flags that add
    // selection by keyboard.
    logView_->setReadOnly(true);
    logView_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    logView_->setAccessibleName(texts.app().applicationLogs());
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    logView_->setFont(mono);
    logView_->setStyleSheet(components::styles::logText());
    column->addWidget(logView_, 1);
    column->addSpacing(16);

    send_ = new components::DVButton({.label = texts.reportABug().sendEmail(),
                                      .height = 36,
                                      .width = components::DVButton::kFullWidth,
                                      .icon = MaterialIcon::email},
                                     loaded);
    send_->setObjectName(QStringLiteral("sendEmail"));
    send_->setOnPressed([this] { sendEmail(); });
    column->addWidget(send_);
    column->addSpacing(8);
    save_ = new components::DVButton({.label = texts.reportABug().saveReport(),
                                      .type = components::DVButtonType::secondary,
                                      .height = 36,
                                      .width = components::DVButton::kFullWidth,
                                      .icon = MaterialIcon::save},
                                     loaded);
    save_->setObjectName(QStringLiteral("saveReport"));
    save_->setOnPressed([this] { saveReport(); });
    column->addWidget(save_);
    saveResult_ = logsText(QString(), 12, QFont::Normal, components::colours::navy, loaded);
    saveResult_->setObjectName(QStringLiteral("saveResult"));
    saveResult_->hide();
    column->addWidget(saveResult_);
    column->addSpacing(8);
    // Becomes page 2.
    pages_->addWidget(loaded);

    // Ends the check mark: one timeout after copyReport() starts it, the button goes back to its
    // copy icon.
    copiedTimer_.setSingleShot(true);
    connect(&copiedTimer_, &QTimer::timeout, this, [this] {
        copied_ = false;
        showCopied();
    });
    // showState() writes to the error label and the log view, so it may run only once the pages
    // are built. state_ starts as loading, so page 0 is what shows while the first fetch is under
    // way.
    showState();
    fetch();
}

// Serves both the opening and the reload button. state_ is not put back to loading, so on a reload
// the log already on screen stays there until the service answers.
void LogsDialogContent::fetch() {
    runtime::runDetached(load(), "reading the service's log");
}

QCoro::Task<void> LogsDialogContent::load() {
    // The ticket is a local of the coroutine, so it can still be asked after the await, when the
    // widget and its members may be gone.
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // Set before the await, so the version is known whether or not the log can be read.
    version_ = QString::fromStdString(models::DrevikVersion::currentAppVersion().tag);
    try {
        const link::ServiceLog log = co_await wanted(settings_.serviceLog());
        logText_ = QString::fromStdString(log.content);
        platform_ = QString::fromStdString(log.platform);
        state_ = LogsState::loaded;
    } catch (const runtime::WorkAbandoned&) {
        // Passed on before any member is touched, because the widget this coroutine belongs to may
        // no longer exist.
        throw;
    } catch (const std::exception& error) {
        // A failure that comes after the owner went must not touch it.
        wanted.throwIfAbandoned();
        // The service's own message where it gave one.
        const auto* linkError = dynamic_cast<const link::LinkError*>(&error);
        errorText_ = QString::fromStdString(linkError ? linkError->userMessage() : error.what());
        state_ = LogsState::error;
    }
    showState();
    if (state_ == LogsState::loaded) {
        // New text is not laid out at once, so the first look at the scroll bar waits 100 ms. With
        // 10 further attempts at the same spacing there are at most 11 looks, the last about 1.1
        // seconds after loading.
        QTimer::singleShot(100ms, this, [this] { scrollToEnd(10); });
    }
    // Sent after the widgets are up to date, for success and failure alike, so a listener can read
    // both the state and what is shown.
    emit stateChanged();
}

// The enum runs loading, loaded, error while the pages run loading, error, loaded. The mapping is
// therefore spelled out: casting LogsState::loaded, which is 1, would show the error page.
void LogsDialogContent::showState() {
    pages_->setCurrentIndex(static_cast<int>(state_ == LogsState::loading ? 0
                                             : state_ == LogsState::error ? 1
                                                                          : 2));
    errorLabel_->setText(errorText_);
    // Setting the text resets the cursor and the scroll position, so a reload that brings the same
    // log leaves the reader's place and selection alone.
    if (logView_->toPlainText() != logText_) {
        logView_->setPlainText(logText_);
    }
}

// Glides to the newest lines. A maximum of 0 can also mean a log short enough to fit; then the
// attempts simply run out and nothing moves. A hidden view ends the retries early.
void LogsDialogContent::scrollToEnd(int attempts) {
    QScrollBar* bar = logView_->verticalScrollBar();
    // Until the view has laid the text out it cannot scroll yet; it is asked again shortly.
    if (bar->maximum() == 0) {
        if (attempts > 0 && isVisible()) {
            QTimer::singleShot(100ms, this, [this, attempts] { scrollToEnd(attempts - 1); });
        }
        return;
    }
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(300);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(bar->value());
    animation->setEndValue(bar->maximum());
    // The plain-text view measures its lines lazily: the end can move while it scrolls.
    connect(animation, &QAbstractAnimation::finished, bar,
            [bar] { bar->setValue(bar->maximum()); });
    // The animation frees itself when it ends, so nothing keeps a pointer to it.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Joins the service's log as last loaded with the client's own log, which is read from disk on
// each call. The signed-in entity's name is given to the redaction; with no entity the list of
// names stays empty.
QString LogsDialogContent::reportText() const {
    QStringList names;
    if (const models::DrevikEntity* entity = context_.auth().entity()) {
        names.append(QString::fromStdString(entity->name));
    }
    // Filled by position: platform, version, service log, client log. The first three are all
    // strings, so swapping them would still compile and mislabel the report.
    const exchange::FaultReportSources sources{platform_, version_, logText_,
                                               exchange::readClientLog(clientLogDirectory_)};
    return exchange::FaultReport::build(sources, exchange::RedactionContext::ofThisUser(names))
        .text;
}

// Each press copies a freshly built report, but only the first starts the timer. A second press at
// 1.5 seconds renews the clipboard, and the check mark still goes at 2 seconds.
void LogsDialogContent::copyReport() {
    QApplication::clipboard()->setText(reportText());
    // A second press within the 2 seconds does not prolong the check mark.
    if (!copied_) {
        copied_ = true;
        copiedTimer_.start(kCopiedFor);
        showCopied();
    }
}

// Draws the button from copied_ alone, so copyReport() and the timer both change the flag first
// and then call this. The accessible name changes along with the tooltip, so a screen reader gets
// the same news.
void LogsDialogContent::showCopied() {
    const auto texts = context_.locale().translations();
    copy_->setDvIcon(copied_ ? DVIcon(MaterialIcon::check, 20, kCopiedGreen)
                             : DVIcon(MaterialIcon::contentCopy, 20));
    const QString tip = copied_ ? texts.reportABug().copied() : texts.common().copyToClipboard();
    copy_->setToolTip(tip);
    copy_->setAccessibleName(tip);
}

void LogsDialogContent::sendEmail() {
    // A string view need not end in a null character, so its length is passed along explicitly.
    const std::string_view support = config::supportAddress();
    links_.openLink(
        exchange::FaultReport::mailtoLink(
            QString::fromUtf8(support.data(), qsizetype(support.size())), platform_, version_),
        runtime::LinkSchemes::mail());
}

void LogsDialogContent::saveReport() {
    // An unset target counts as a cancelled choice. Either way the method leaves before the report
    // is built, and the result of an earlier save stays on show.
    const QString path = saveTarget_ ? saveTarget_() : QString();
    if (path.isEmpty()) {
        return;
    }
    const auto texts = context_.locale().translations();
    // Holds the reason when the save failed and is empty when it succeeded. The reason goes both
    // to the user and to the log.
    const auto failure = exchange::FaultReport::save(path, reportText());
    saveResult_->setText(failure ? texts.reportABug().reportNotSavedReason(*failure)
                                 : texts.reportABug().reportSaved());
    saveResult_->show();
    if (failure) {
        log::logger().warning("The fault report could not be saved: " + failure->toStdString());
    }
}

components::ModalOverlay* showLogsDialog(QWidget* view, providers::AppContext& context,
                                         const ScreenLinks& links) {
    const QString title = context.locale().translations().app().applicationLogs();
    auto* content = new LogsDialogContent(context, links);
    auto* modal = new components::DVModal(title, content);
    return components::ModalOverlay::open(view, modal, title);
}

}  // namespace drevik::screens
