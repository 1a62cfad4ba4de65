#include "screens/access/ViewAlerts.h"

#include <QWidget>

#include "components/kit/DVMessageBar.h"
#include "i18n/LocaleSettings.h"

namespace drevik::screens {

runtime::AlertSink& alertsFor(QWidget* view) {
    QWidget* window = view->window();
    if (auto* bar = window->findChild<components::DVMessageBar*>()) {
        return *bar;
    }
    // Only a page shown outside the application's window gets here; its bar speaks English.
    auto* locale = new i18n::LocaleSettings(window);
    return *new components::DVMessageBar(window, *locale);
}

}  // namespace drevik::screens
