#pragma once

#include <QtGlobal>

namespace drevik::components {

// How wide a column is: a share of the room left over (the default), a fixed width, or as wide
// as its widest content.
struct DVColumnWidth {
    enum class Kind { flex, fixed, intrinsic };
    Kind kind = Kind::flex;
    qreal value = 1;

    static DVColumnWidth flex(qreal factor = 1) { return {Kind::flex, factor}; }
    static DVColumnWidth fixed(int width) { return {Kind::fixed, qreal(width)}; }
    static DVColumnWidth intrinsic() { return {Kind::intrinsic, 0}; }
};

}  // namespace drevik::components
