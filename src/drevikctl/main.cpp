/*
 * Runs one command and exits with its code. The parser may settle the call at once with an answer
 * of its own; otherwise the request is offered to a running client window, and only when there is
 * none does the tool open its own link and run the command in the event loop.
 */
#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <optional>
#include <variant>

#include "config/BuildConfig.h"
#include "drevikctl/CtlCommandLine.h"
#include "drevikctl/CtlExit.h"
#include "drevikctl/ServiceCommands.h"
#include "drevikctl/WindowChannel.h"
#include "link/RPCClient.h"
#include "runtime/log/Logger.h"

using namespace drevik;

namespace {

// The flush makes each listened line appear at once even when the output is a pipe, which is
// otherwise buffered in blocks.
void print(std::FILE* stream, const QString& text) {
    if (!text.isEmpty()) {
        std::fputs(text.toLocal8Bit().constData(), stream);
        std::fflush(stream);
    }
}

// The token comes on standard input, so it shows in no process list and no shell history.
QString readToken() {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        return {};
    }
    // Reads until the input ends; trimming drops the newline that a piped token usually brings.
    return QString::fromUtf8(input.readAll()).trimmed();
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const std::variant<ctl::CtlRequest, ctl::CtlAnswer> parsed =
        ctl::CtlCommandLine::parse(arguments);
    if (const auto* answer = std::get_if<ctl::CtlAnswer>(&parsed)) {
        print(stdout, answer->standardOutput);
        print(stderr, answer->standardError);
        return answer->exitCode;
    }
    ctl::CtlRequest request = std::get<ctl::CtlRequest>(parsed);
    // Read before forwarding, because the window receives the request as a whole.
    if (request.command == QStringLiteral("login")) {
        request.token = readToken();
    }

    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("drevikctl"));
    // Standard output carries the answer alone; the link's log goes to standard error only when
    // asked for.
    const bool verbose = !qEnvironmentVariableIsEmpty("DREVIKCTL_DEBUG");
    log::logger().output().setSink([verbose](std::string_view line) {
        if (verbose) {
            // Written by length, since a `string_view` need not end in a null character.
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
        }
    });

    const auto printOut = [](const QString& text) { print(stdout, text); };
    const ctl::WindowChannel::Result forwarded = ctl::WindowChannel::forward(request, printOut);
    // A refusal ends here too, so no second link is opened beside a window that cannot be used.
    if (forwarded.reach != ctl::WindowChannel::Reach::noWindow) {
        print(stdout, forwarded.answer.standardOutput);
        print(stderr, forwarded.answer.standardError);
        return forwarded.answer.exitCode;
    }

    link::RPCClient rpc;
    ctl::ServiceCommands commands(rpc, printOut);
    // Connected before the task below, which starts running as soon as it is created.
    QObject::connect(&rpc, &link::RPCClient::linkLost, &application, [] {
        print(stderr, QStringLiteral("The service closed the link.\n"));
        QCoreApplication::exit(int(ctl::CtlExit::unreachable));
    });
    // run() turns every failure into an answer, so nothing escapes the task.
    const QCoro::Task<void> running = [](ctl::ServiceCommands& runner,
                                         ctl::CtlRequest wanted) -> QCoro::Task<void> {
        // The lambda captures nothing and takes its needs as parameters: those live in the
        // coroutine's frame, while the lambda object is gone after this statement.
        const ctl::CtlAnswer answer = co_await runner.run(std::move(wanted));
        print(stdout, answer.standardOutput);
        print(stderr, answer.standardError);
        QCoreApplication::exit(answer.exitCode);
    }(commands, request);
    return QCoreApplication::exec();
}
