#pragma once

#include <QString>

class QWidget;

namespace drevik::components {

// The text a control shows, for sorting and filtering by what the user reads: a label gives its
// text; a widget laid out with a layout (a row, a column, a padding or a container) gives the
// texts of its children joined by single spaces; buttons and every other control give nothing.
QString widgetText(const QWidget* widget);

}  // namespace drevik::components
