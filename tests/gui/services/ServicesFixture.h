#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <ostream>
#include <string>

#include "../../integration/app/ShellHarness.h"
#include "../../integration/app/ShellSuite.h"

// Failure messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace drevik::screens {
class AnonymisationServicePage;
class AnonymisationServiceLeft;
class InvisibleServicePage;
class InvisibleServicesLeft;
class ServiceCard;
}  // namespace drevik::screens
namespace drevik::providers {
class AnonymisationServiceProvider;
class InvisibleServiceProvider;
}  // namespace drevik::providers

namespace drevik::test {

// An xdg-open of the test's own, first on the PATH: it writes each address it is given to a file
// and takes every address but those a test refuses, as a desktop without a handler for them.
class RecordingXdgOpen {
public:
    RecordingXdgOpen();
    ~RecordingXdgOpen();
    // The addresses handed to xdg-open so far, in order.
    QStringList opened() const;
    // Addresses beginning with one of these find no handler from now on.
    void refuse(const QStringList& prefixes);
    // Forgets what was opened and refused.
    void clear();

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

// One drevikd-sim for the suite. Each test starts signed in, with no routes, the organisation's
// services online or offline as published, on a freshly booted client shell; a test may then put
// the services page into a window of its own.
class ServicesSuite : public ShellSuite {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    ShellHarness& shell() { return *shell_; }
    providers::AppContext& context() { return shell_->context(); }
    providers::InvisibleServiceProvider& services();
    link::RPCClient& rpc() { return shell_->drevik.rpc(); }
    static RecordingXdgOpen& xdgOpen() { return *xdgOpen_; }

    // The page alone in a window of this size, shown, its list loaded.
    screens::InvisibleServicePage& showPage(QSize size = {600, 720});
    QWidget& host() { return *host_; }
    screens::InvisibleServicesLeft& left();
    // The anonymisation-services page alone in a window of this size, shown, its table loaded.
    screens::AnonymisationServicePage& showAnonPage(QSize size = {1200, 720});
    screens::AnonymisationServiceLeft& content();
    providers::AnonymisationServiceProvider& anon();
    // The card of the service with that name; fails the test when there is none.
    screens::ServiceCard& card(const QString& nickname);
    // The organisation's id of the service with that name.
    std::string serviceId(const QString& nickname);
    // The text of the application window's message bar, empty when none shows.
    QString pageAlert() const;
    void control(const QByteArray& command);
    // A new client shell in place of the running one, booted until it has landed.
    void restartClient();

private:
    inline static RecordingXdgOpen* xdgOpen_ = nullptr;
    std::unique_ptr<ShellHarness> shell_;
    std::unique_ptr<QWidget> host_;
    screens::InvisibleServicePage* page_ = nullptr;
    screens::AnonymisationServicePage* anonymisationPage_ = nullptr;
};

void click(QWidget* widget);
void drainEvents();

}  // namespace drevik::test
