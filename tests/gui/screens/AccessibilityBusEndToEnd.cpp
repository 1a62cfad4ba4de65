// The client read over the real accessibility bus (the bus launcher and registry of a private
// session, an X11 window) by a reader in a process of its own that walks the whole window at once
// after each press, as review modes and automation tools do while a page changes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <chrono>

#include "ScreensFixture.h"
#include "components/kit/ModalOverlay.h"
#include "screens/frame/DVSidebar.h"
#include "screens/frame/DVSidebarEntry.h"
#include "screens/frame/DVTopbar.h"
#include "screens/frame/MainView.h"
#include "screens/frame/TopbarMenu.h"
#include "screens/frame/TopbarMenuEntry.h"
#include "screens/frame/TopbarUserButton.h"
#include "support/AwaitTask.h"

using namespace drevik;
using namespace std::chrono_literals;
using screens::DVTopbarItem;

namespace {

const QStringList kMadeUpChildren = {"table: row header",       "table: column header",
                                     "list: column header",     "push button: menu",
                                     "push button: popup menu", "toggle button: popup menu"};

struct Reading {
    bool found = false;
    int nodes = 0;
    // What answered an index past a node's children, as "parent role: child role".
    QStringList pastTheEnd;
    QStringList layeredPanes;
};

class AccessibilityBus : public test::ScreensSuite {
protected:
    void SetUp() override {
        ScreensSuite::SetUp();
        reader_.setProgram(qEnvironmentVariable("DREVIK_BUS_PYTHON"));
        reader_.setArguments({qEnvironmentVariable("DREVIK_BUS_READER"),
                              QString::number(QCoreApplication::applicationPid())});
        reader_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        reader_.start();
        ASSERT_TRUE(reader_.waitForStarted(10'000)) << reader_.errorString().toStdString();
        ASSERT_TRUE(test::waitUntil([this] { return reader_.canReadLine(); }, 20s))
            << "the reader did not reach the accessibility bus (its errors are above)";
        ASSERT_EQ(reader_.readLine().trimmed(), "ready");
    }
    void TearDown() override {
        reader_.closeWriteChannel();
        // The reader ends once its input is closed; the client has to keep answering meanwhile.
        test::waitUntil([this] { return reader_.state() == QProcess::NotRunning; }, 10s);
        ScreensSuite::TearDown();
    }

    screens::MainView* view() { return shell().window.mainView(); }

    // The whole window read once, the client answering the reader as it goes on with its work.
    Reading read() {
        reader_.write("read\n");
        const bool answered = test::waitUntil([this] { return reader_.canReadLine(); }, 40s);
        EXPECT_TRUE(answered) << "the reader did not finish";
        Reading reading;
        if (!answered) {
            return reading;
        }
        const QJsonObject report = QJsonDocument::fromJson(reader_.readLine()).object();
        reading.found = report.value("found").toBool();
        reading.nodes = report.value("nodes").toInt();
        for (const QJsonValue& answer : report.value("past_the_end").toArray()) {
            reading.pastTheEnd << answer.toString();
        }
        for (const QJsonValue& name : report.value("layered_panes").toArray()) {
            reading.layeredPanes << name.toString();
        }
        return reading;
    }
    // Read at once after a press, again once the press has been worked through.
    Reading readAtOnceAndSettled(const std::string& what) {
        SCOPED_TRACE(what);
        const Reading atOnce = read();
        EXPECT_TRUE(atOnce.found);
        test::drainEvents();
        Reading settled = read();
        EXPECT_TRUE(settled.found);
        EXPECT_GT(settled.nodes, 20) << "the window's tree was not read";
        // An index past a node's children answers nothing, but where the toolkit's own interface
        // makes a child up without reading outside memory: a header cell of a table or list, the
        // menu of a tool button.
        for (const QString& answer : atOnce.pastTheEnd + settled.pastTheEnd) {
            EXPECT_TRUE(kMadeUpChildren.contains(answer)) << answer.toStdString();
        }
        return settled;
    }

private:
    QProcess reader_;
};

TEST_F(AccessibilityBus, AReaderWalkingTheWindowAsItChangesLeavesTheClientRunning) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(test::waitUntil([] { return QAccessible::isActive(); }, 10s))
        << "the client did not reach the accessibility bus";
    prepareService(true);
    bootShell({900, 700});
    shell().window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell().window));

    for (const test::SideBarPage& page : test::sideBarPages()) {
        test::click(view()->sidebar()->entry(page.entry));
        const Reading settled = readAtOnceAndSettled(page.entry);
        // Heard on entering the window: the page area carries the title of the page it shows.
        EXPECT_EQ(settled.layeredPanes.count(QString::fromLatin1(page.title)), 1)
            << page.entry << ": " << settled.layeredPanes.join(", ").toStdString();
    }

    // The side bar's last entry opens the audit logs over the page.
    test::click(view()->sidebar()->entry("Logs"));
    readAtOnceAndSettled("Logs opened");
    ASSERT_NE(shell().window.findChild<components::ModalOverlay*>(), nullptr);
    shell().window.closeDialogsAboveRoot();
    readAtOnceAndSettled("Logs closed");

    for (DVTopbarItem item :
         {DVTopbarItem::settings, DVTopbarItem::changeLanguage, DVTopbarItem::reportBug}) {
        const std::string what = "menu entry " + std::to_string(static_cast<int>(item));
        test::click(view()->topbar()->userButton());
        ASSERT_TRUE(test::waitUntil([&] { return view()->topbar()->menu() != nullptr; }, 5s));
        test::click(view()->topbar()->menu()->entry(item));
        readAtOnceAndSettled(what + " opened");
        ASSERT_NE(shell().window.findChild<components::ModalOverlay*>(), nullptr) << what;
        shell().window.closeDialogsAboveRoot();
        readAtOnceAndSettled(what + " closed");
    }
}

}  // namespace
