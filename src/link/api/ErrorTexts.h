#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace drevik::link {

// Looks up a text of the catalogue by its key path (such as
// "error.session_expired_please_login_again") in the current language. The link takes its texts
// through this so that it needs no part of the user interface; the application hands in the
// catalogue's lookup.
using ErrorTexts = std::function<std::string(std::string_view keyPath)>;

// The English texts of the keys the link uses; the key path itself for any other key.
std::string englishErrorText(std::string_view keyPath);

}  // namespace drevik::link
