#pragma once

namespace drevik::components {

// The five kinds of button; each has its own renderer.
enum class DVButtonType { primary, secondary, danger, select, link };

// Where a link sits in its box.
enum class DVTextAlignment { left, right, centre };

}  // namespace drevik::components
