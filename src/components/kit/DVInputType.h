#pragma once

#include <QChar>

#include <functional>

namespace drevik::components {

enum class DVInputType { text, password, multiRoute, number, ipAddr };

// What the field holds, so that the desktop's input methods and password managers can help.
enum class DVAutofillHint { email, password, oneTimeCode, username };

// Limits what can be typed or pasted: characters the filter refuses are dropped.
using DVInputFilter = std::function<bool(QChar)>;

struct DVInputFilters {
    static DVInputFilter digitsOnly() {
        return [](QChar c) { return c >= u'0' && c <= u'9'; };
    }
    static DVInputFilter noWhitespace() {
        return [](QChar c) { return !c.isSpace(); };
    }
};

}  // namespace drevik::components
