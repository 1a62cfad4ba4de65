#pragma once

namespace drevik::screens {

// The actions of the top bar's menu, top to bottom.
enum class DVTopbarItem { myAccount, settings, changeLanguage, reportBug, signOut };

}  // namespace drevik::screens
