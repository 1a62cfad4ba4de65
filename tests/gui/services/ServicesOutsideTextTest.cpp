// Texts from outside on the invisible-services page, pushed through drevikd-sim: a service's
// name on its card and in its details, and the service's error text in the message bar, each
// shown exactly as written, none of it read as markup.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <chrono>

#include "ServicesFixture.h"
#include "app/MainWindow.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVMessageBar.h"
#include "components/kit/ModalOverlay.h"
#include "providers/InvisibleServiceProvider.h"
#include "screens/services/InvisibleServicesLeft.h"
#include "screens/services/ServiceCard.h"
#include "support/AwaitTask.h"
#include "support/OutsideTexts.h"

using namespace drevik;
using namespace std::chrono_literals;
using test::click;

namespace {

class ServicesOutsideTextTest : public test::ServicesSuite {
protected:
    // The characters the window's message bar draws, empty while it is hidden.
    QStringList barTexts() {
        QStringList drawn;
        for (const QLabel* label : shell().window.messageBar()->findChildren<QLabel*>()) {
            drawn << test::drawnText(label);
        }
        return drawn;
    }
};

TEST_F(ServicesOutsideTextTest, ServiceNamesAndErrorTextsShowAsWritten) {
    showPage();
    const QByteArray wiki = QByteArray::fromStdString(serviceId("Team Wiki"));
    for (const QString& text : test::outsideTexts()) {
        SCOPED_TRACE(text.toStdString());
        control("service-name " + wiki + " " + test::jsonString(text));
        test::await(services().fetchData(false), 10s);
        test::drainEvents();
        screens::ServiceCard& shown = card(text);
        EXPECT_EQ(test::drawnText(shown.nameLabel()), text);

        click(shown.detailsButton());
        test::drainEvents();
        auto* overlay = host().findChild<components::ModalOverlay*>();
        ASSERT_NE(overlay, nullptr);
        const auto lines = overlay->findChildren<QLabel*>("serviceInfoLine");
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(test::drawnText(lines.front()), "Name: " + text);
        QTest::keyClick(overlay, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        control(
            R"(fail do_route_start platform {"platform_code":"ERR_USER_NOT_PERMITTED","message":)" +
            test::jsonString(text) + "} 1");
        click(shown.connectButton());
        ASSERT_TRUE(test::waitUntil([&] { return pageAlert() == "Error: " + text; }))
            << pageAlert().toStdString();
        EXPECT_TRUE(barTexts().contains("Error: " + text)) << barTexts().join('|').toStdString();
        EXPECT_TRUE(test::waitUntil([&] { return !services().isWaiting(); }, 5s));
    }
}

}  // namespace
