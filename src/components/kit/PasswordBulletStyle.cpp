#include "components/kit/PasswordBulletStyle.h"

namespace drevik::components {

int PasswordBulletStyle::styleHint(StyleHint hint, const QStyleOption* option,
                                   const QWidget* widget, QStyleHintReturn* returnData) const {
    if (hint == SH_LineEdit_PasswordCharacter) {
        return 0x2022;
    }
    if (hint == SH_LineEdit_PasswordMaskDelay) {
        // The last typed character is never shown in the clear.
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace drevik::components
