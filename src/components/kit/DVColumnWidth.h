#pragma once

#include <QtGlobal>

namespace drevik::components {

// How wide a column is: a share of the room left over (the default), a fixed width, or as wide
// as its widest content.
struct DVColumnWidth {
    enum class Kind { flex, fixed, intrinsic };
    Kind kind = Kind::flex;
    qreal value = 1;
    // A flexible column never gets less than this: the table asks for the room instead, and a
    // page that scrolls sideways shows it whole.
    int minimum = 0;

    static DVColumnWidth flex(qreal factor = 1, int minimum = 0) {
        return {Kind::flex, factor, minimum};
    }
    static DVColumnWidth fixed(int width) { return {Kind::fixed, qreal(width)}; }
    static DVColumnWidth intrinsic() { return {Kind::intrinsic, 0}; }
};

}  // namespace drevik::components
