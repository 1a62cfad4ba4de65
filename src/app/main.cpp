#include <QApplication>

#include "app/DrevikApplication.h"
#include "app/MainWindow.h"
#include "components/kit/KitTheme.h"
#include "config/BuildConfig.h"
#include "i18n/AppLocale.h"
#include "i18n/AppLocaleUtils.h"
#include "i18n/LocaleSettings.h"
#include "i18n/ToolkitTranslations.h"
#include "link/Detached.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "runtime/DrevikPreferences.h"
#include "runtime/PushNotification.h"
#include "runtime/RunOnBoot.h"

using namespace drevik;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("drevik-orlu");
    QApplication::setApplicationDisplayName(config::kApplicationTitle);
    QApplication::setApplicationVersion(
        QString::fromUtf8(config::applicationVersion().data(),
                          static_cast<qsizetype>(config::applicationVersion().size())));
    components::KitTheme::applyTo(application);

    runtime::DrevikPreferences::init(
        [] { return i18n::languageCode(i18n::AppLocaleUtils::findDeviceLocale()); });
    i18n::LocaleSettings locale;
    i18n::ToolkitTranslations toolkitTranslations(locale);
    locale.setLocaleRaw(runtime::DrevikPreferences::getLanguage());
    runtime::RunOnBoot runOnBoot;
    runOnBoot.init();

    // The application object creates the service client and the eleven state objects.
    app::DrevikApplication drevik(locale);
    providers::AppContext& context = drevik.context();
    const runtime::PushNotification notifications;
    QObject::connect(&context.global(), &providers::GlobalProvider::notificationRequested,
                     &application,
                     [&notifications](const QString& text) { notifications.send(text); });

    app::MainWindow window(context);
    window.setCloseHandler([&drevik] { link::runDetached(drevik.closeApplication(), "close"); });
    QObject::connect(&drevik, &app::DrevikApplication::finished, &application,
                     [] { QApplication::exit(0); });
    window.show();
    window.activateWindow();

    link::runDetached(drevik.boot(window), "boot");
    return QApplication::exec();
}
