#pragma once

namespace drevik::screens {

// Which form the sign-in card shows.
enum class LoginState { password, mfa, sso, token };

}  // namespace drevik::screens
