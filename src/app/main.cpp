#include <QApplication>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/AppIcons.h"
#include "app/BusInterface.h"
#include "app/CommandLine.h"
#include "app/ControlChannel.h"
#include "app/DrevikApplication.h"
#include "app/DrevikTray.h"
#include "app/MainWindow.h"
#include "components/kit/FontConfigAhead.h"
#include "components/kit/KitTheme.h"
#include "config/BuildConfig.h"
#include "config/DesktopIdentity.h"
#include "exchange/ClientLogFile.h"
#include "i18n/AppLocale.h"
#include "i18n/AppLocaleUtils.h"
#include "i18n/LocaleSettings.h"
#include "i18n/ToolkitTranslations.h"
#include "link/RPCClient.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/PageRefreshProvider.h"
#include "runtime/AppIconFile.h"
#include "runtime/Detached.h"
#include "runtime/DrevikPreferences.h"
#include "runtime/PushNotification.h"
#include "runtime/RunOnBoot.h"
#include "runtime/SingleInstance.h"
#include "runtime/SleepWatch.h"
#include "runtime/log/Logger.h"

#ifdef Q_OS_WIN
#include <shobjidl.h>
#endif

using namespace drevik;

namespace {

void print(std::FILE* stream, const QString& text) {
    if (!text.isEmpty()) {
        std::fputs(text.toLocal8Bit().constData(), stream);
        std::fflush(stream);
    }
}

// Long enough for a boot against a service that answers, short enough that a user looking for
// the tray icon at once finds it.
constexpr auto kDesktopAtTheLatest = std::chrono::seconds(2);

// The landed page's first request is queued by the time the boot returns; what follows it is
// queued behind that request.
QCoro::Task<void> firstBoot(app::DrevikApplication& drevik, app::MainWindow& window,
                            QObject& receiver, std::function<void()> afterwards) {
    co_await drevik.boot(window);
    QTimer::singleShot(0, &receiver, std::move(afterwards));
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const app::CommandLine::Outcome command = app::CommandLine::parse(arguments);
    if (!command.run) {
        print(stdout, command.standardOutput);
        print(stderr, command.standardError);
        return command.exitCode;
    }

    // The first text needs the system's font configuration: read meanwhile on a thread.
    components::FontConfigAhead::start();
    QApplication application(argc, argv);
    QApplication::setApplicationName("drevik-orlu");
    QApplication::setApplicationDisplayName(config::kApplicationTitle);
    QApplication::setApplicationVersion(
        QString::fromUtf8(config::applicationVersion().data(),
                          static_cast<qsizetype>(config::applicationVersion().size())));
    // The desktop matches the window to the installed entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(config::kDesktopId));
#ifdef Q_OS_WIN
    // The task bar groups the window and its notifications under this identity.
    SetCurrentProcessExplicitAppUserModelID(L"Drevik.Orlu");
#endif

    runtime::SingleInstance instance;
    switch (instance.claim()) {
        case runtime::SingleInstance::Role::secondary:
            print(stdout, QStringLiteral("%1 is already running: its window was brought to the "
                                         "front.\n")
                              .arg(config::kApplicationTitle));
            return 0;
        case runtime::SingleInstance::Role::unresponsive:
            print(stderr, QStringLiteral("%1 is already running but did not answer: %2\n")
                              .arg(config::kApplicationTitle, instance.problem()));
            return 1;
        case runtime::SingleInstance::Role::alone:
            log::logger().warning("Running without the one-instance check: " +
                                  instance.problem().toStdString());
            break;
        case runtime::SingleInstance::Role::primary:
            log::logger().info("Listening for later starts at " +
                               instance.endpointPath().toStdString());
            break;
    }

    // From here on every log line is also kept in the user's state directory, for fault reports.
    exchange::ClientLogFile logFile;

    runtime::DrevikPreferences::init(
        [] { return i18n::languageCode(i18n::AppLocaleUtils::findDeviceLocale()); });
    i18n::LocaleSettings locale;
    i18n::ToolkitTranslations toolkitTranslations(locale);
    locale.setLocaleRaw(runtime::DrevikPreferences::storedLanguage());
    runtime::RunOnBoot runOnBoot;
    runOnBoot.init();

    // The application object creates the service client and the eleven state objects.
    app::DrevikApplication drevik(locale);
    providers::AppContext& context = drevik.context();
    // The service's pipes open on their own threads (a service still creating its second pipe
    // takes a few tries); the theme and the window are built meanwhile, and the boot takes the
    // opened link.
    context.rpc().openAhead();
    components::KitTheme::applyTo(application);
    // A notification server cannot read the program's resources: it gets the icon's file, else
    // the theme's icon of that name.
    const QString iconFile = runtime::appIconFile(QCoreApplication::applicationDirPath());
    const runtime::PushNotification notifications(
        iconFile.isEmpty() ? QString::fromLatin1(config::kDesktopId) : iconFile);
    QObject::connect(&context.global(), &providers::GlobalProvider::notificationRequested,
                     &application,
                     [&notifications](const QString& text) { notifications.send(text); });

    app::MainWindow window(context);
    window.setCloseHandler([&drevik] { runtime::runDetached(drevik.closeApplication(), "close"); });
    // drevikctl's commands while this window runs: the tool opens no link of its own then.
    app::ControlChannel control(context);
    instance.setCommandHandler(
        [&control](const QByteArray& request, runtime::SingleInstance::CommandReply reply) {
            control.handle(request, std::move(reply));
        });
    app::BusInterface busInterface(control);
    // After a suspend the routes and the page are as old as the sleep: both are read at once.
    runtime::SleepWatch sleepWatch;
    QObject::connect(&sleepWatch, &runtime::SleepWatch::resumed, &application, [&context] {
        if (!context.rpc().isStarted()) {
            return;
        }
        log::logger().info("The machine woke up: reading the routes and the page again");
        runtime::runDetached(context.global().fetchRouteTable(), "fetchRouteTable");
        context.pageRefresh().requestReload();
    });
    QObject::connect(&instance, &runtime::SingleInstance::showRequested, &window, [&window] {
        log::logger().info("Another start asked for the window: brought to the front");
        window.bringToFront();
    });
    QObject::connect(&drevik, &app::DrevikApplication::finished, &application,
                     [] { QApplication::exit(0); });

    // The window icon, the tray and both buses wait until the first page has asked for its data:
    // connecting to a bus can block for tens of milliseconds (where no session bus address is set,
    // libdbus starts a helper process to find one), on X11 a window with an icon is created with
    // every size of it drawn, and none of it is needed for the first screen.
    std::unique_ptr<app::DrevikTray> tray;
    const auto joinDesktop = [&tray, &context, &window, &busInterface, &sleepWatch] {
        if (tray) {
            return;
        }
        QApplication::setWindowIcon(app::applicationIcon());
        tray = std::make_unique<app::DrevikTray>(context, window);
        tray->setQuitHandler([&window] { window.requestClose(); });
        busInterface.publish();
        sleepWatch.start();
    };
    // A service that never answers the boot must not keep the tray away.
    QTimer::singleShot(kDesktopAtTheLatest, &application, joinDesktop);

    window.show();
    window.activateWindow();

    // A sign-in to the local web interface runs the boot again, which lands on the pages.
    window.setOnWebAuthSuccess(
        [&drevik, &window] { runtime::runDetached(drevik.boot(window), "boot"); });
    runtime::runDetached(firstBoot(drevik, window, application, joinDesktop), "boot");
    return QApplication::exec();
}
