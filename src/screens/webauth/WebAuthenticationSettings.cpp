/*
 * Shows who is signed in to the web interface and, for an administrator, a table for managing
 * users. The constructor builds the fixed widgets once, then load() fetches the user list and the
 * current user, one after the other. The provider holds that data, and redraw() reads it again and
 * rebuilds the table rows after load() and on each change signal. Dialogs opened from here
 * therefore need not hand new data back to this widget. Copying and deleting report through
 * showWebAuthNotice(), which recognises an earlier notice by its object name.
 */
#include "screens/webauth/WebAuthenticationSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

#include "components/kit/DVButton.h"
#include "components/kit/DVCard.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVModal.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitLabel.h"
#include "components/kit/KitStyleSheets.h"
#include "components/kit/ModalOverlay.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/WebAuthenticationProvider.h"
#include "runtime/Detached.h"
#include "runtime/log/Logger.h"
#include "screens/webauth/AddWebUserForm.h"
#include "screens/webauth/ChangeWebPasswordForm.h"
#include "screens/webauth/WebAuthFormParts.h"

namespace drevik::screens {

using namespace std::chrono_literals;
using components::DVButton;
using components::DVIcon;
using components::DVIconButton;
using components::MaterialIcon;

namespace {

constexpr auto kNoticeFor = 2s;

// A null view gives null, which callers must test. A view without a parent is its own window.
QWidget* windowOf(QWidget* view) {
    return view ? view->window() : nullptr;
}

// The title is used twice, for the modal and for the overlay that holds it. The result can be
// tested for null, as confirmDelete() does before it wires its buttons.
components::ModalOverlay* openForm(QWidget* view, const QString& title, QWidget* form) {
    auto* modal = new components::DVModal(title, form);
    return components::ModalOverlay::open(view, modal, title);
}

QString roleText(const i18n::Translations& texts, bool isAdmin) {
    return isAdmin ? texts.authenticationSettings().admin() : texts.authenticationSettings().user();
}

}  // namespace

// No pointer to the showing notice is kept: it is the window's direct child with this object name.
// Returns null when there is no view to take a window from.
QLabel* showWebAuthNotice(QWidget* view, const QString& text) {
    QWidget* window = windowOf(view);
    if (!window) {
        return nullptr;
    }
    if (auto* old = window->findChild<QLabel*>(QStringLiteral("webAuthNotice"),
                                               Qt::FindDirectChildrenOnly)) {
        // deleteLater() waits for the event loop, so the old label still exists for a while.
        // Clearing its name keeps the next search from finding it again, and hiding it takes it
        // off the screen at once.
        old->setObjectName(QString());
        old->hide();
        old->deleteLater();
    }
    auto* notice = new QLabel(text, window);
    notice->setObjectName(QStringLiteral("webAuthNotice"));
    notice->setAccessibleName(text);
    notice->setFont(components::KitFonts::text(14, QFont::Medium));
    notice->setStyleSheet(
        components::styles::filledLabel(components::colours::navy, QStringLiteral("10px 16px")));
    // The label must have its final size before the move, which centres it and leaves 24 pixels
    // below. In a window of 1000 by 700, a notice of 200 by 40 lands at x = (1000 - 200) / 2 = 400
    // and y = 700 - 40 - 24 = 636.
    notice->adjustSize();
    notice->move((window->width() - notice->width()) / 2, window->height() - notice->height() - 24);
    notice->show();
    notice->raise();
    // The notice is also the timer's context object, so if a newer notice has had it deleted, the
    // timer does not run on a dangling pointer.
    QTimer::singleShot(kNoticeFor, notice, [notice] {
        notice->setObjectName(QString());
        notice->deleteLater();
    });
    return notice;
}

// ---- the dialog ----

WebAuthenticationSettings::WebAuthenticationSettings(providers::AppContext& context,
                                                     QWidget* parent)
    : QWidget(parent), context_(context) {
    const auto texts = context_.locale().translations();
    const auto auth = texts.authenticationSettings();
    setObjectName(QStringLiteral("webAuthenticationSettings"));
    setMaximumWidth(1000);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(12);

    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("currentUserCard"));
    card->setStyleSheet(
        components::styles::outlined(card->objectName(), components::colours::cardBorder, 12));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 16, 16, 16);
    cardColumn->addWidget(
        components::navyLabel(auth.currentUserInformation(), 16, card, QFont::DemiBold));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(components::navyLabel(auth.username() + QStringLiteral(": "), 14, card));
    currentName_ = components::navyLabel(QString(), 14, card, QFont::DemiBold);
    currentName_->setObjectName(QStringLiteral("currentUserName"));
    nameRow->addWidget(currentName_);
    copyCurrent_ =
        new DVIconButton(DVIcon(MaterialIcon::contentCopy, 18), auth.copyUsername(), card);
    copyCurrent_->setToolTip(auth.copyUsername());
    // The user is looked up at the click and not captured here, because at this point load() has
    // not run and the current user can change later.
    connect(copyCurrent_, &QAbstractButton::clicked, this, [this] {
        if (web().currentUser()) {
            copyUsername(QString::fromStdString(web().currentUser()->username));
        }
    });
    nameRow->addWidget(copyCurrent_);
    nameRow->addStretch(1);
    cardColumn->addLayout(nameRow);
    auto* roleRow = new QHBoxLayout;
    roleRow->addWidget(components::navyLabel(auth.role() + QStringLiteral(": "), 14, card));
    currentRole_ = components::navyLabel(QString(), 14, card, QFont::DemiBold);
    currentRole_->setObjectName(QStringLiteral("currentUserRole"));
    roleRow->addWidget(currentRole_);
    roleRow->addStretch(1);
    cardColumn->addLayout(roleRow);
    changePassword_ = new DVButton({.label = auth.changePassword(), .height = 40}, card);
    changePassword_->setObjectName(QStringLiteral("changePassword"));
    changePassword_->setOnPressed([this] { openChangePassword(); });
    cardColumn->addWidget(changePassword_, 0, Qt::AlignLeft);
    column->addWidget(card);

    // The management part is built for everyone and only shown or hidden afterwards, so its
    // accessors return a valid widget even for a user who may not see it.
    management_ = new QWidget(this);
    management_->setObjectName(QStringLiteral("userManagement"));
    auto* managementColumn = new QVBoxLayout(management_);
    managementColumn->setContentsMargins(0, 8, 0, 0);
    auto* header = new QHBoxLayout;
    header->addWidget(
        components::navyLabel(auth.userManagement(), 16, management_, QFont::DemiBold));
    header->addStretch(1);
    addUser_ = new DVButton({.label = auth.addNewUser(), .height = 40}, management_);
    addUser_->setObjectName(QStringLiteral("addNewUser"));
    addUser_->setOnPressed([this] { openAddUser(); });
    header->addWidget(addUser_);
    managementColumn->addLayout(header);
    auto* tableBox = new QWidget(management_);
    tableBox->setObjectName(QStringLiteral("userTable"));
    tableBox->setStyleSheet(
        components::styles::outlined(tableBox->objectName(), components::colours::tableLine, 4));
    table_ = new QGridLayout(tableBox);
    table_->setContentsMargins(12, 8, 12, 8);
    table_->setHorizontalSpacing(24);
    table_->setColumnStretch(0, 2);
    table_->setColumnStretch(1, 1);
    // The headings take grid row 0 and are not recorded in rows_, so they survive each redraw, and
    // user rows start at 1.
    table_->addWidget(components::navyLabel(auth.username(), 14, tableBox, QFont::DemiBold), 0, 0);
    table_->addWidget(components::navyLabel(auth.role(), 14, tableBox, QFont::DemiBold), 0, 1);
    table_->addWidget(components::navyLabel(auth.actions(), 14, tableBox, QFont::DemiBold), 0, 2);
    managementColumn->addWidget(tableBox);
    // Hidden until redraw() finds an administrator, so the table does not flash up for others.
    management_->hide();
    column->addWidget(management_);
    column->addStretch(1);

    connect(&web(), &providers::WebAuthenticationProvider::changed, this,
            &WebAuthenticationSettings::redraw);
    // Fills the card before the data has been fetched. Without a current user it shows the
    // "unknown" text and a disabled copy button.
    redraw();
    // On its first frame, so the dialog shows before it waits.
    QTimer::singleShot(0, this, [this] { runtime::runDetached(load(), "loading the web users"); });
}

providers::WebAuthenticationProvider& WebAuthenticationSettings::web() const {
    return context_.webAuthentication();
}

// The two requests run in sequence, not side by side. A change signal in between may already
// redraw with part of the data, which redraw() copes with because it treats the current user as
// optional.
QCoro::Task<void> WebAuthenticationSettings::load() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    co_await wanted(web().loadAuthUserList());
    co_await wanted(web().loadCurrentAuthUser());
    const auto& user = web().currentUser();
    log::logger().info("current user is " + (user ? user->toString() : std::string("null")));
    // Set after both waits, so isLoaded() stays false while either is pending or if one of them
    // throws.
    loaded_ = true;
    redraw();
}

// Can be called at any time and any number of times: it takes its whole state from the provider
// and replaces the old user rows instead of patching them.
void WebAuthenticationSettings::redraw() {
    const auto texts = context_.locale().translations();
    const auto auth = texts.authenticationSettings();
    const auto& user = web().currentUser();
    const QString name = user ? QString::fromStdString(user->username) : auth.unknown();
    currentName_->setText(name);
    // With no current user the second argument is false, so the role reads as an ordinary user,
    // never as an administrator.
    currentRole_->setText(roleText(texts, user && user->isAdmin));
    copyCurrent_->setAccessibleName(auth.copyUsername() + QStringLiteral(", ") + name);
    copyCurrent_->setEnabled(user.has_value());

    // A redraw may be set off from a click on a button in one of these rows, so the widgets are
    // deleted later and not on the spot. Hiding them right away keeps old and new rows from
    // showing in the same grid cells.
    for (QWidget* row : rows_) {
        row->deleteLater();
        row->hide();
    }
    // The pointers must be dropped now, since the widgets will be gone by the next redraw.
    rows_.clear();
    const bool admin = user && user->isAdmin;
    management_->setVisible(admin);
    // Past this point a current user is certain, so the loop can read user->username without
    // another test.
    if (!admin) {
        return;
    }
    QWidget* box = table_->parentWidget();
    int line = 1;
    for (const auto& entry : web().users()) {
        const QString entryName = QString::fromStdString(entry.username);
        // The signed-in user's row is found by exact name, including upper and lower case. It gets
        // the badge and no delete button.
        const bool you = entryName == QString::fromStdString(user->username);
        auto* nameCell = new QWidget(box);
        auto* nameLayout = new QHBoxLayout(nameCell);
        nameLayout->setContentsMargins(0, 0, 0, 0);
        nameLayout->addWidget(components::navyLabel(entryName, 14, nameCell));
        auto* copy =
            new DVIconButton(DVIcon(MaterialIcon::contentCopy, 18),
                             auth.copyUsername() + QStringLiteral(", ") + entryName, nameCell);
        // The user name is part of the object name, as in "copy:anna", which is what
        // copyButtonOf() searches for. Changing the prefix here means changing it there, and the
        // same holds for "delete:".
        copy->setObjectName(QStringLiteral("copy:") + entryName);
        copy->setToolTip(auth.copyUsername());
        // The name is captured by value because the entry belongs to the provider's list, which
        // may be replaced before the click.
        connect(copy, &QAbstractButton::clicked, this,
                [this, entryName] { copyUsername(entryName); });
        nameLayout->addWidget(copy);
        if (you) {
            QLabel* badge = components::navyLabel(auth.you(), 12, nameCell, QFont::DemiBold);
            badge->setObjectName(QStringLiteral("youBadge"));
            badge->setStyleSheet(components::styles::filledLabel(components::colours::cyan,
                                                                 QStringLiteral("2px 8px")));
            nameLayout->addWidget(badge);
        }
        nameLayout->addStretch(1);
        table_->addWidget(nameCell, line, 0);
        QLabel* role = components::navyLabel(roleText(texts, entry.isAdmin), 14, box);
        table_->addWidget(role, line, 1);
        // Only widgets placed directly in the grid are recorded. The copy button and the badge are
        // children of the name cell and go with it. With "anna" signed in and "ben" as the other
        // user, rows_ holds 2 + 3 = 5 widgets, and "ben" sits in grid row 2.
        rows_.push_back(nameCell);
        rows_.push_back(role);
        if (!you) {
            auto* remove = new DVIconButton(
                DVIcon(MaterialIcon::deleteIcon, 20, components::colours::errorRed),
                auth.deleteUser() + QStringLiteral(", ") + entryName, box);
            remove->setObjectName(QStringLiteral("delete:") + entryName);
            remove->setToolTip(auth.deleteUser());
            connect(remove, &QAbstractButton::clicked, this,
                    [this, entryName] { confirmDelete(entryName); });
            table_->addWidget(remove, line, 2, Qt::AlignLeft);
            rows_.push_back(remove);
        }
        ++line;
    }
}

// Searches the whole widget tree below this one and gives null when no button has that name, for
// example before the list is loaded.
DVIconButton* WebAuthenticationSettings::copyButtonOf(const QString& username) const {
    return findChild<DVIconButton*>(QStringLiteral("copy:") + username);
}

DVIconButton* WebAuthenticationSettings::deleteButtonOf(const QString& username) const {
    return findChild<DVIconButton*>(QStringLiteral("delete:") + username);
}

void WebAuthenticationSettings::copyUsername(const QString& username) {
    QApplication::clipboard()->setText(username);
    const auto auth = context_.locale().translations().authenticationSettings();
    // The placeholder reads the field's label, as the form names it.
    showWebAuthNotice(this, auth.usernameCopiedToClipboard(auth.username()));
}

components::ModalOverlay* WebAuthenticationSettings::openAddUser() {
    auto* form = new AddWebUserForm(context_);
    components::ModalOverlay* overlay = openForm(
        this, context_.locale().translations().authenticationSettings().addNewUser(), form);
    return overlay;
}

components::ModalOverlay* WebAuthenticationSettings::openChangePassword() {
    auto* form = new ChangeWebPasswordForm(context_);
    return openForm(
        this, context_.locale().translations().authenticationSettings().changePassword(), form);
}

// Opening the question deletes nothing; the request is sent when the danger button is pressed.
// Returns the overlay, or null if it could not be opened.
components::ModalOverlay* WebAuthenticationSettings::confirmDelete(const QString& username) {
    const auto auth = context_.locale().translations().authenticationSettings();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("confirmDelete"));
    body->setFixedWidth(kFormWidth);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 0, 20, 20);
    QLabel* question =
        components::navyLabel(auth.areYouSureYouWantToDeleteUserUsername(username), 14, body);
    // The question contains the user name and can wrap over several lines, so its height is
    // reserved for the real text width: 400 less the 20 pixel margins on both sides, which is 360.
    // The 40 must follow the margins set above.
    question->setMinimumHeight(question->heightForWidth(kFormWidth - 40));
    column->addWidget(question);
    column->addSpacing(16);
    DVButton* cancel = nullptr;
    DVButton* remove = nullptr;
    column->addLayout(formButtons(cancel, remove, auth.cancel(), auth.delete_(), body));
    remove->setObjectName(QStringLiteral("confirmDeleteButton"));
    // formButtons() gives the second button its default look, so the warning style is set
    // afterwards.
    remove->setType(components::DVButtonType::danger);
    components::ModalOverlay* overlay = openForm(this, auth.confirmDelete(), body);
    if (!overlay) {
        return nullptr;
    }
    // The handlers below hold the overlay through a QPointer, which turns null when the overlay is
    // destroyed, so a late press finds nothing to finish.
    QPointer<components::ModalOverlay> guard(overlay);
    cancel->setOnPressed([guard] {
        if (guard) {
            guard->finish();
        }
    });
    QPointer<WebAuthenticationSettings> self(this);
    // The question closes before the request starts, and the outcome appears as a notice over the
    // window, not in this overlay.
    remove->setOnPressed([this, self, guard, username] {
        if (guard) {
            guard->finish();
        }
        // The coroutine lambda captures nothing and gets its data as parameters. Parameters are
        // copied into the coroutine's frame, while captures would live in the lambda object, which
        // is gone once this statement ends. The provider is passed by reference and must outlive
        // the request.
        runtime::runDetached(
            [](QPointer<WebAuthenticationSettings> dialog,
               providers::WebAuthenticationProvider& web, QString name, QString done)
                -> QCoro::Task<void> {
                const providers::FlowOutcome outcome = co_await web.deleteUser(name);
                // The settings dialog may be closed while the request runs. The deletion still
                // goes ahead, and just the notice is dropped.
                if (dialog) {
                    // An alert from the provider takes precedence; without one the prepared
                    // "deleted" text is shown.
                    showWebAuthNotice(dialog, outcome.alert.value_or(done));
                }
            }(self, web(), username,
                context_.locale().translations().authenticationSettings().userUsernameDeleted(
                    username)),
            "deleting a web user");
    });
    return overlay;
}

// Without a window the content keeps its natural width. The 80 pixels leave room beside the
// dialog: a window 900 wide gives a minimum of 820, while one of 1400 gives 1320, cut to 1000.
// That limit matches the maximum width set in the constructor, and the two should change together.
components::ModalOverlay* showAuthenticationSettingsDialog(QWidget* view,
                                                           providers::AppContext& context) {
    const QString title =
        context.locale().translations().authenticationSettings().authenticationSettings();
    auto* content = new WebAuthenticationSettings(context);
    auto* modal = new components::DVModal(title, content);
    if (QWidget* window = windowOf(view)) {
        // Full size: as wide as the window allows, up to 1000 pixels.
        content->setMinimumWidth(qMin(1000, window->width() - 80));
    }
    return components::ModalOverlay::open(view, modal, title);
}

}  // namespace drevik::screens
