#pragma once

#include <QColor>
#include <QFont>

#include <optional>

namespace drevik::components {

// A text look where every part is optional, so a caller's style can be laid over a control's own:
// the parts the caller sets win, the rest come from below.
struct DVTextStyle {
    std::optional<qreal> pixelSize{};
    std::optional<QFont::Weight> weight{};
    std::optional<QColor> colour{};
    std::optional<bool> underline{};

    // This style with every part that `over` sets replaced by that part.
    DVTextStyle mergedWith(const DVTextStyle& over) const;

    // The kit's text font in this style's size and weight (14 px and regular when unset).
    QFont font() const;
};

}  // namespace drevik::components
