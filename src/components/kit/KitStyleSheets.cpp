/*
 * Turns colours, sizes and names into style sheet text by filling numbered placeholders, with
 * css() rendering the colours for the other functions. Some results are bare declarations
 * (filledLine, textColour, chip), which Qt applies to the widget they are set on and its children.
 * The rest carry a selector, by object name or widget class, and do nothing unless a widget
 * matches it. Nothing is stored: each call builds a new string.
 */
#include "components/kit/KitStyleSheets.h"

#include "components/kit/KitColours.h"

namespace drevik::components::styles {

// Red 20, green 34, blue 85 gives "#142255" when opaque and "rgba(20, 34, 85, 77)" at alpha 77.
// The short form has no place for alpha, so it is kept for 255.
QString css(const QColor& colour) {
    if (colour.alpha() == 255) {
        return colour.name(QColor::HexRgb);
    }
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

QString filledLine(const QColor& colour) {
    return QStringLiteral("background: %1; border: none;").arg(css(colour));
}

QString textColour(const QColor& colour) {
    return QStringLiteral("color: %1;").arg(css(colour));
}

// The widget must carry the same `objectName`, or the rule matches nothing. The two strings are
// filled in first; the radius then takes %3, the lowest placeholder left.
QString roundedSurface(const QString& objectName, const QColor& background, int radius) {
    return QStringLiteral("#%1 { background: %2; border-radius: %3px; }")
        .arg(objectName, css(background))
        .arg(radius);
}

QString outlined(const QString& objectName, const QColor& border, int radius) {
    return QStringLiteral("#%1 { border: 1px solid %2; border-radius: %3px; }")
        .arg(objectName, css(border))
        .arg(radius);
}

QString chip(const QColor& background, int radius) {
    return QStringLiteral("background: %1; border-radius: %2px; padding: 2px 8px;")
        .arg(css(background))
        .arg(radius);
}

// `padding` is pasted in as written, so it has to be a complete style sheet value with units, such
// as "4px 8px".
QString filledLabel(const QColor& background, const QString& padding) {
    return QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; padding: %3; }")
        .arg(css(background), css(colours::white), padding);
}

QString logText() {
    return QStringLiteral(
               "QPlainTextEdit { background: %1; border: 1px solid %2; border-radius: 8px;"
               " padding: 12px; color: %3; }")
        .arg(css(colours::paleSurface), css(colours::lineGrey), css(colours::navy));
}

QString logTable() {
    return QStringLiteral("QTableView { border: none; background: %1; }").arg(css(colours::white));
}

// "border: none" has to stand before "border-bottom": the later declaration wins, so the other
// order would erase the line under the header.
QString logTableHeader() {
    return QStringLiteral(
               "QHeaderView::section { background: %1; color: %2; font-weight: bold; "
               "padding: 6px 10px; border: none; border-bottom: 1px solid %3; }")
        .arg(css(colours::listHeaderGrey), css(colours::navy), css(colours::listHeaderLine));
}

QString logToolBar(const QString& objectName) {
    return QStringLiteral("#%1 { background: %2; border: none; border-bottom: 1px solid %3; }")
        .arg(objectName, css(colours::toolBarGrey), css(colours::lineGrey));
}

// The focus rule replaces the border alone; margin, padding and corner radius still come from the
// first rule while the field has the focus.
QString filterField() {
    return QStringLiteral(
               "QLineEdit { margin: 8px 12px; padding: 6px 8px; border: 1px solid %1; "
               "border-radius: 8px; } QLineEdit:focus { border: 2px solid %2; }")
        .arg(css(colours::fieldBorder), css(colours::focusRing));
}

QString dateRow() {
    return QStringLiteral(
               "QPushButton { text-align: left; padding: 6px 12px; border: 1px solid %1; "
               "border-radius: 8px; background: %2; color: %3; }"
               "QPushButton:focus { border: 2px solid %4; }")
        .arg(css(colours::lineGrey), css(colours::white), css(colours::navy),
             css(colours::focusRing));
}

// %4 occurs three times and one argument fills them all, so the selected tab, its underline and a
// focused tab share one white. The tab rules select by class, so the tab bar must sit inside the
// widget that gets this sheet.
QString auditTitleBar(const QString& objectName) {
    return QStringLiteral(
               "#%1 { background: %2; border-top-left-radius: 12px; "
               "border-top-right-radius: 12px; }"
               "QTabBar::tab { color: %3; background: transparent; padding: 6px 16px; "
               "border: none; font-size: 12px; }"
               "QTabBar::tab:selected { color: %4; border-bottom: 2px solid %4; }"
               "QTabBar::tab:focus { color: %4; }")
        .arg(objectName, css(colours::navy), css(colours::withAlpha(colours::white, 77)),
             css(colours::white));
}

}  // namespace drevik::components::styles
