/*
 * Builds a read-only view of one action-log entry as a column of titled sections inside a scroll
 * area, with a fixed header above. The constructor does all the work once: a helper opens each
 * section, and rows or framed boxes are put into the layout it returns. Optional parts of the
 * entry get a section only when they are present. While building, the text of each row is also
 * stored in dynamic properties on the labels, and sectionLines() later reads the content back from
 * those instead of from the layout. showLogDetails() puts the finished dialog into a modal overlay
 * and ties the close button to it.
 */
#include "screens/logs/LogDetailsDialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "components/kit/DVIcon.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitStyleSheets.h"
#include "components/kit/ModalOverlay.h"
#include "exchange/AuditLogData.h"
#include "i18n/Translations.h"
#include "models/JsonText.h"
#include "providers/LogActionText.h"
#include "screens/common/ChoiceText.h"
#include "screens/logs/LogFormat.h"
#include "screens/logs/LogParts.h"

namespace drevik::screens::logs {

namespace {
using components::colours::navy;
const QColor kLabelGrey = components::colours::labelGrey;
const QColor kDetailsRed = components::colours::failureRed;
const QColor kDetailsGreen = components::colours::successGreen;

// Wraps long values instead of widening the dialog, and lets the user select the text with the
// mouse to copy it.
QLabel* valueLabel(const QString& text, QColor colour = navy) {
    QLabel* label = textLabel(text, 13, colour);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Turns "refresh_period" into "REFRESH PERIOD". Only underscores separate words, so "startOnBoot"
// becomes "STARTONBOOT".
QString upperField(const std::string& field) {
    return QString::fromStdString(field).replace('_', ' ').toUpper();
}

// A hop of the logged route as asked for: automatic, or the fields it was given.
QString hopText(const i18n::Translations& texts, const models::DrevikNodeConstraint& node) {
    if (node.isAutomatic()) {
        return texts.invisibleAccess().advanced().automatic();
    }
    const auto audit = texts.auditLog();
    // Treats an empty string like a missing value, so a field that is present but blank adds no
    // part to the text.
    const auto given = [](const std::optional<std::string>& value) {
        return value && !value->empty() ? std::optional(QString::fromStdString(*value))
                                        : std::nullopt;
    };
    QStringList parts;
    if (const auto ip = given(node.ip)) {
        parts.append(audit.hopIp(*ip));
    }
    if (const auto country = given(node.country)) {
        parts.append(audit.hopCountry(*country));
    }
    if (const auto continent = given(node.continent)) {
        parts.append(audit.hopContinent(*continent));
    }
    // The order is always IP, country, continent. A node that is not automatic but has none of the
    // three filled gives an empty string.
    return parts.join(QStringLiteral(", "));
}

// The object name has to be set before the style sheet is built, because the sheet is made from
// it. The frame starts without a parent; the layout it is added to hands it to that layout's
// widget.
QFrame* box(const QColor& colour) {
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("detailsBox"));
    frame->setStyleSheet(components::styles::roundedSurface(frame->objectName(), colour, 6));
    return frame;
}
}  // namespace

// An object value becomes a heading line "key:" followed by its members, each indented by two
// spaces. Members are not opened further: whatever they hold, lists included, goes through
// textForm() as it is. Only a list at the top level is replaced by its item count.
QStringList LogDetailsDialog::routeLines(const i18n::Translations& texts,
                                         const models::Json& route) {
    QStringList lines;
    // Anything but an object, null included, gives an empty list.
    if (!route.is_object()) {
        return lines;
    }
    for (const auto& [key, value] : route.items()) {
        const QString name = QString::fromStdString(key);
        if (value.is_object()) {
            lines.append(name + ':');
            for (const auto& [member, inner] : value.items()) {
                lines.append(QStringLiteral("  ") + QString::fromStdString(member) +
                             QStringLiteral(": ") +
                             QString::fromStdString(models::textForm(inner)));
            }
        } else if (value.is_array()) {
            lines.append(name + QStringLiteral(": ") +
                         texts.auditLog().listItems(static_cast<qint64>(value.size())));
        } else {
            lines.append(name + QStringLiteral(": ") +
                         QString::fromStdString(models::textForm(value)));
        }
    }
    return lines;
}

QString LogDetailsDialog::routeName(const i18n::Translations& texts,
                                    const models::ActionLog& entry) {
    return entry.route.name.empty()
               ? texts.auditLog().unnamedRoute(QString::fromStdString(entry.route.id))
               : QString::fromStdString(entry.route.name);
}

// Reads `entry` and `texts` only while it runs and keeps copies of the strings it needs, so the
// caller need not keep the entry alive afterwards. The sections appear in the order in which the
// code below creates them.
LogDetailsDialog::LogDetailsDialog(const models::ActionLog& entry, const i18n::Translations& texts,
                                   QWidget* parent)
    : QWidget(parent) {
    const auto audit = texts.auditLog();
    const bool access = entry.connectionMode == models::ConnectionMode::access;
    setObjectName(QStringLiteral("logDetails"));
    setStyleSheet(components::styles::roundedSurface(objectName(), components::colours::white, 12));
    // A plain QWidget subclass does not paint a style sheet background by itself; without this
    // attribute the rounded white surface would be missing.
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* header = new LogToolBar(this);
    header->setMargins(QMargins(16, 16, 16, 16));
    header->row()->addWidget(iconLabel(glyph::info, 22, navy));
    // The title exists twice: as plain text for title() and the accessible name, and as rich text
    // with the route name in bold. The name must be escaped in the rich version, or a route called
    // "a<b>c" would have part of its name taken for markup.
    title_ = audit.logDetails() + QStringLiteral(" - ") + routeName(texts, entry);
    auto* heading = textLabel(audit.logDetails() + QStringLiteral(" - <b>") +
                                  routeName(texts, entry).toHtmlEscaped() + QStringLiteral("</b>"),
                              18, navy);
    heading->setTextFormat(Qt::RichText);
    heading->setAccessibleName(title_);
    header->row()->addWidget(heading, 1);
    auto* close = new components::DVIconButton(
        components::DVIcon(components::MaterialIcon::close, 20), audit.close(), header);
    close_ = close;
    header->row()->addWidget(close);
    outer->addWidget(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The wheel and the selectable texts scroll it; a Tab stop on the bare area says nothing.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("logDetailsBody"));
    content->setStyleSheet(
        components::styles::roundedSurface(content->objectName(), components::colours::white, 0));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    // QScrollArea wants the widget's layout to be in place before setWidget(), which is why the
    // column is created first. The sections added to it later still show, since the area resizes
    // its content.
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // Starts a section and returns the layout its content belongs in. The title label and the
    // holder both carry the name in their "section" property; sectionLines() skips the label and
    // searches the holder, so content placed outside the returned layout would not be found. Each
    // call also adds to sections_, so call it only when the section is going to have content.
    auto section = [&](const QString& name) {
        sections_.append(name);
        auto* title = textLabel(name, 16, navy, true);
        title->setProperty("section", name);
        column->addWidget(title);
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(components::styles::textColour(components::colours::lineGrey));
        column->addWidget(divider);
        column->addSpacing(8);
        auto* holder = new QWidget;
        holder->setProperty("section", name);
        auto* inner = new QVBoxLayout(holder);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(8);
        column->addWidget(holder);
        column->addSpacing(20);
        return inner;
    };
    // The "line" property sits on the name label alone and holds the whole row, for example "Name:
    // office". Putting it on the value label too would make sectionLines() report the row twice.
    // The labels have no parent until addLayout() passes them to the section's holder.
    auto row = [](QVBoxLayout* into, const QString& label, const QString& value) {
        auto* line = new QHBoxLayout;
        auto* name = textLabel(label + ':', 13, kLabelGrey, true);
        name->setFixedWidth(140);
        name->setProperty("line", label + QStringLiteral(": ") + value);
        line->addWidget(name);
        line->addWidget(valueLabel(value), 1);
        into->addLayout(line);
    };

    QVBoxLayout* general = section(audit.general());
    row(general, audit.timestamp(), exchange::formatLogTime(entry.timestamp));
    row(general, audit.mode(), modeText(texts, entry.connectionMode));
    row(general, audit.action(), providers::actionText(texts, entry.action));
    // The status is shown in its wire form and does not go through the translations, unlike the
    // mode and the action above.
    row(general, audit.status(), QString::fromUtf8(models::wireName(entry.status)));
    row(general, audit.user(), QString::fromStdString(entry.user));

    QVBoxLayout* params = section(audit.routeParams());
    row(params, QStringLiteral("ID"), QString::fromStdString(entry.route.id));
    row(params, audit.name(), QString::fromStdString(entry.route.name));
    row(params, audit.dataSource(), QString::fromStdString(entry.route.dataSource));
    row(params, audit.sourceFilter(), QString::fromStdString(entry.route.dataSourceFilter));
    // Destination filters are listed for access routes only. Two rules read "[a, b]", and an
    // access route without rules still gets its row, as "[]".
    if (access) {
        QStringList rules;
        for (const auto& rule : entry.route.destinationFilters) {
            rules.append(QString::fromStdString(rule.toString()));
        }
        row(params, audit.destinationFilter(), '[' + rules.join(QStringLiteral(", ")) + ']');
    }
    row(params, audit.refreshPeriod(),
        choiceText(texts, QString::fromStdString(entry.route.refreshPeriod)));
    row(params, audit.startOnBoot(),
        entry.route.startOnBoot ? QStringLiteral("true") : QStringLiteral("false"));

    // The hops are held as pointers into the entry, which is enough because the loop ends before
    // the constructor returns.
    if (const auto& constraint = entry.route.routeConstraint) {
        QVBoxLayout* inner = section(audit.routeConstraint());
        QFrame* frame = box(components::colours::detailsGrey);
        auto* lines = new QVBoxLayout(frame);
        lines->setContentsMargins(12, 10, 12, 10);
        const std::pair<const char*, const models::DrevikNodeConstraint*> positions[] = {
            {"PU1", &constraint->pu1},
            {"PU2", &constraint->pu2},
            {"PS1", &constraint->ps1},
            {"PS2", &constraint->ps2},
            {"PR", &constraint->pr}};
        for (const auto& [name, node] : positions) {
            // PR is shown only in access mode, so an entry in services mode lists four hops.
            if (!access && QLatin1String(name) == QLatin1String("PR")) {
                continue;
            }
            const QString shown = hopText(texts, *node);
            auto* line = new QHBoxLayout;
            auto* label = textLabel(QString::fromLatin1(name) + ':', 13, navy, true);
            label->setFixedWidth(40);
            label->setProperty("line", QString::fromLatin1(name) + QStringLiteral(": ") + shown);
            line->addWidget(label);
            // Automatic hops are grey and italic to set them apart from hops with given values.
            // Both the colour and the italics follow isAutomatic(), the same test that picks the
            // text in hopText().
            QLabel* value =
                valueLabel(shown, node->isAutomatic() ? components::colours::disabledGrey : navy);
            QFont font = value->font();
            font.setItalic(node->isAutomatic());
            value->setFont(font);
            line->addWidget(value, 1);
            lines->addLayout(line);
        }
        // This icon has no "line" property, so sectionLines() does not report it. It can be found
        // by its object name, and the accessible name gives its meaning to screen readers.
        if (constraint->startOnBoot) {
            QLabel* power = iconLabel(glyph::power, 20, kDetailsGreen);
            power->setAccessibleName(audit.startOnBoot());
            power->setObjectName(QStringLiteral("startOnBootIcon"));
            lines->addWidget(power);
        }
        inner->addWidget(frame);
    }

    if (const auto& route = entry.route.route) {
        QVBoxLayout* inner = section(audit.connectedRouteDetails());
        QFrame* frame = box(components::colours::detailsGrey);
        auto* lines = new QVBoxLayout(frame);
        lines->setContentsMargins(12, 10, 12, 10);
        // The whole route goes into a single label, so the user can select across lines. As one
        // "line" property could not keep the lines apart, the list itself is stored under "lines",
        // which sectionLines() appends entry by entry.
        const QStringList written = routeLines(texts, route->toJson());
        auto* text = new QLabel(written.join('\n'));
        QFont mono(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        mono.setPixelSize(11);
        text->setFont(mono);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setProperty("lines", written);
        lines->addWidget(text);
        inner->addWidget(frame);
    }

    // Checks for an empty set as well as a missing one, since otherwise the section would show a
    // title with nothing under it.
    if (entry.changes && !entry.changes->empty()) {
        QVBoxLayout* inner = section(audit.changes());
        for (const auto& [field, change] : *entry.changes) {
            auto* name = textLabel(upperField(field), 11, kLabelGrey, true);
            // One text stands for the whole change. The labels in the two boxes below carry no
            // "line" property, so each changed field counts once in sectionLines().
            name->setProperty("line", upperField(field) + QStringLiteral(": ") +
                                          QString::fromStdString(change.toString()));
            inner->addWidget(name);
            auto* pair = new QHBoxLayout;
            // Adds one box to `pair`, so the order of the calls is the order on screen: old value,
            // arrow, new value. Both boxes have stretch 1 and the arrow none, which lets the boxes
            // share the remaining width evenly.
            auto addSide = [&](const QString& heading, const models::JsonValue& value,
                               const QColor& background, QColor colour) {
                QFrame* side = box(background);
                auto* sideColumn = new QVBoxLayout(side);
                sideColumn->setContentsMargins(10, 8, 10, 8);
                auto* head = textLabel(heading, 9, colour, true);
                sideColumn->addWidget(head);
                sideColumn->addWidget(
                    valueLabel(QString::fromStdString(models::textForm(value.get()))));
                pair->addWidget(side, 1);
            };
            addSide(audit.oldParamaters(), change.oldValue, components::colours::removedShade,
                    kDetailsRed);
            pair->addWidget(iconLabel(glyph::arrowForward, 18, components::colours::disabledGrey));
            addSide(audit.newParamaters(), change.newValue, components::colours::addedShade,
                    kDetailsGreen);
            inner->addLayout(pair);
            inner->addSpacing(12);
        }
    }

    // Tests only whether an error is present, so an empty error text still opens the section.
    if (entry.error) {
        QVBoxLayout* inner = section(audit.errors());
        QFrame* frame = box(components::colours::removedShade);
        auto* line = new QHBoxLayout(frame);
        line->setContentsMargins(12, 10, 12, 10);
        line->addWidget(iconLabel(components::MaterialIcon::error, 20, kDetailsRed));
        QLabel* text = valueLabel(QString::fromStdString(*entry.error), kDetailsRed);
        text->setProperty("line", QString::fromStdString(*entry.error));
        line->addWidget(text, 1);
        inner->addWidget(frame);
    }
    // Takes up the spare height, so a short entry stays at the top instead of having its sections
    // spread over the dialog.
    column->addStretch();
}

// `title` must match a string from sectionTitles() exactly, and those are in the user's language.
// The text comes from the properties set in the constructor, so a new kind of row has to set
// "line" or "lines" to be reported here.
QStringList LogDetailsDialog::sectionLines(const QString& title) const {
    QStringList lines;
    for (QWidget* holder : findChildren<QWidget*>()) {
        // The section's title label carries the same property as its holder but contains no rows,
        // hence the test for QLabel.
        if (holder->property("section").toString() != title || qobject_cast<QLabel*>(holder)) {
            continue;
        }
        for (QLabel* label : holder->findChildren<QLabel*>()) {
            if (label->property("line").isValid()) {
                lines.append(label->property("line").toString());
            }
            if (label->property("lines").isValid()) {
                lines.append(label->property("lines").toStringList());
            }
        }
    }
    return lines;
}

// A preferred size only. showLogDetails() also caps the width at 700, while the height is given no
// limit here.
QSize LogDetailsDialog::sizeHint() const {
    return {700, 700};
}

// Returns null when the overlay could not be opened, so callers must check the result before using
// the dialog.
LogDetailsDialog* showLogDetails(QWidget* view, const models::ActionLog& entry,
                                 const i18n::Translations& texts) {
    auto* dialog = new LogDetailsDialog(entry, texts);
    dialog->setMaximumWidth(700);
    components::ModalOverlay* overlay =
        components::ModalOverlay::open(view, dialog, dialog->title());
    if (!overlay) {
        return nullptr;
    }
    // The overlay is the context object of the connection, so Qt drops the connection when the
    // overlay is destroyed and the captured pointer is not used after that. static_cast makes no
    // check at run time: closeButton() must go on returning a QAbstractButton.
    QObject::connect(static_cast<QAbstractButton*>(dialog->closeButton()),
                     &QAbstractButton::clicked, overlay, [overlay] { overlay->finish(); });
    overlay->focusFirst();
    return dialog;
}

}  // namespace drevik::screens::logs
