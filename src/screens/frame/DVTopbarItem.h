#pragma once

namespace drevik::screens {

// The actions of the top bar's menu, top to bottom.
enum class DVTopbarItem { myAccount, settings, webUsers, changeLanguage, reportBug, signOut };

}  // namespace drevik::screens
