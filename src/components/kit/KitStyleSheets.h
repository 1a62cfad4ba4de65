#pragma once

#include <QColor>
#include <QString>

namespace drevik::components::styles {

// The style sheets that widgets outside the kit set on themselves, built from the theme's
// colours so that no page spells a colour of its own.

// A colour as a style sheet writes it: "#rrggbb", or rgba() when it is translucent.
QString css(const QColor& colour);

// A divider drawn as a filled line.
QString filledLine(const QColor& colour);
// The text (or a frame's line) in `colour`.
QString textColour(const QColor& colour);
// The widget named `objectName` on `background`, its corners rounded by `radius`.
QString roundedSurface(const QString& objectName, const QColor& background, int radius);
// The widget named `objectName` outlined in `border`, its corners rounded by `radius`.
QString outlined(const QString& objectName, const QColor& border, int radius);
// A small tag: a shaded label with rounded ends.
QString chip(const QColor& background, int radius);
// A label in white on `background`, as a notice or a badge.
QString filledLabel(const QColor& background, const QString& padding);

// The log dialogs: the service's log text, the log tables and their header, the tool bar over a
// log, the filter field, the custom range's rows and the audit dialog's title bar with its tabs.
QString logText();
QString logTable();
QString logTableHeader();
QString logToolBar(const QString& objectName);
QString filterField();
QString dateRow();
QString auditTitleBar(const QString& objectName);

}  // namespace drevik::components::styles
