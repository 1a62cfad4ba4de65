#pragma once

namespace drevik::screens::signInMetrics {

// The cards of the start screens share one width; the sign-in card is taller for its forms.
inline constexpr int kCardWidth = 445;
inline constexpr int kUpgradeCardHeight = 338;
inline constexpr int kSignInCardHeight = 420;
inline constexpr int kCardPadding = 32;
// Vertical space between the controls of a form.
inline constexpr int kFieldGap = 16;

}  // namespace drevik::screens::signInMetrics
