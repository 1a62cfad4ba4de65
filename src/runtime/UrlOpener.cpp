#include "runtime/UrlOpener.h"

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <memory>

#include <QFuture>
#include <QProcess>
#include <QPromise>
#include <QStandardPaths>

#include <QCoro/QCoroFuture>
#else
#include <QDesktopServices>
#endif

namespace drevik::runtime {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)

QCoro::Task<bool> UrlOpener::open(QUrl url) {
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        co_return false;
    }
    QProcess process;
    process.setProgram(xdgOpen);
    // The address is one argument and starts with its scheme, so it cannot pass for an option.
    process.setArguments({QString::fromLatin1(url.toEncoded())});
    // The launched program may write for as long as it runs; none of it is ours to keep.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    // Either signal settles the outcome exactly once, even when start fails before the await.
    auto outcome = std::make_shared<QPromise<bool>>();
    QFuture<bool> opened = outcome->future();
    outcome->start();
    auto settle = [outcome](bool value) {
        if (outcome->future().isFinished()) {
            return;
        }
        outcome->addResult(value);
        outcome->finish();
    };
    QObject::connect(&process, &QProcess::finished, [settle](int code, QProcess::ExitStatus how) {
        settle(how == QProcess::NormalExit && code == 0);
    });
    QObject::connect(&process, &QProcess::errorOccurred, [settle](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            settle(false);
        }
    });
    process.start(QIODevice::ReadOnly);
    co_return co_await opened;
}

#else

QCoro::Task<bool> UrlOpener::open(QUrl url) {
    co_return QDesktopServices::openUrl(url);
}

#endif

}  // namespace drevik::runtime
