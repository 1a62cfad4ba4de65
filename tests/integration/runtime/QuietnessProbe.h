#pragma once

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

#include "runtime/log/Logger.h"

namespace drevik::test {

// Collects every Qt message and every line of the process's logger while it exists, to show that
// an operation said nothing at all.
class QuietnessProbe {
public:
    QuietnessProbe() {
        messages().clear();
        previous_ = qInstallMessageHandler(&QuietnessProbe::collect);
        log::logger().output().setSink(
            [this](std::string_view line) { logLines.emplace_back(line); });
    }
    ~QuietnessProbe() {
        log::logger().output().setSink(nullptr);
        qInstallMessageHandler(previous_);
    }
    QuietnessProbe(const QuietnessProbe&) = delete;
    QuietnessProbe& operator=(const QuietnessProbe&) = delete;

    static std::vector<QString>& messages() {
        static std::vector<QString> collected;
        return collected;
    }
    std::vector<std::string> logLines;

private:
    static void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
        messages().push_back(message);
    }
    QtMessageHandler previous_ = nullptr;
};

}  // namespace drevik::test
