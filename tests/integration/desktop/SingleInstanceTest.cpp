/*
 * Checks how several starts of the client settle which of them keeps running, and how the
 * directory they meet in is prepared. The process tests give the clients a common runtime
 * directory and read each one's part from its output; a client must be seen listening before the
 * next one starts, or the two would race for the first place. The last test calls claim() directly
 * on directories in different conditions and needs no client or simulator.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ClientProcess.h"
#include "runtime/SingleInstance.h"
#include "support/SimProcess.h"

using namespace drevik;
using namespace std::chrono_literals;
using runtime::SingleInstance;

namespace {

// These texts must match what the client prints, as the waits search its output for them.
constexpr const char* kListening = "Listening for later starts";
constexpr const char* kShowRequested = "Another start asked for the window";

// Clients on a private drevikd-sim with a runtime and a configuration directory of the test's own.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.start());
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", runtimeDir.path());
        environment.insert("XDG_CONFIG_HOME", configHome.path());
        environment.insert("XDG_STATE_HOME", configHome.filePath("state"));
        environment.insert("DREVIK_RPC_PATH", sim.rpcPath());
    }

    // The endpoint sockets left in the instance directory.
    QStringList endpoints() const {
        // Sockets are listed only with the System filter. The pattern then drops names with a dot:
        // "instance1" would stay and "instance.lock" would go.
        return QDir(runtimeDir.path() + "/drevik-orlu")
            .entryList({"instance*"}, QDir::System | QDir::Files)
            .filter(QRegularExpression("^instance[^.]*$"));
    }

    test::SimProcess sim;
    QTemporaryDir runtimeDir;
    QTemporaryDir configHome;
    QProcessEnvironment environment;
};

TEST_F(SingleInstanceTest, ASecondStartShowsTheFirstAndEndsAndAKilledFirstBlocksNothing) {
    test::ClientProcess first(environment);
    first.start();
    ASSERT_TRUE(first.waitForOutput(kListening)) << first.tail();

    test::ClientProcess second(environment);
    second.start();
    // The second client has to end by itself; the wait does not stop it.
    ASSERT_TRUE(second.waitForExit(10s));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.output(),
              "Drevik ORLU is already running: its window was brought to the front.\n");
    EXPECT_TRUE(first.waitForOutput(kShowRequested)) << first.tail();

    first.kill();
    // The leftover socket is the condition for the next step: the third client must come to listen
    // although this entry already exists.
    ASSERT_EQ(endpoints().size(), 1) << "a killed instance leaves its endpoint behind";

    test::ClientProcess third(environment);
    third.start();
    ASSERT_TRUE(third.waitForOutput(kListening)) << third.tail();
    // Shows that the third client really took over, since a later start reaches it just as the
    // second one reached the first.
    test::ClientProcess fourth(environment);
    fourth.start();
    ASSERT_TRUE(fourth.waitForExit(10s));
    EXPECT_EQ(fourth.exitCode(), 0) << fourth.tail();
    EXPECT_TRUE(third.waitForOutput(kShowRequested)) << third.tail();
}

TEST_F(SingleInstanceTest, ClientsOfDifferentServiceEndpointsRunSideBySide) {
    test::SimProcess otherSim;
    ASSERT_TRUE(otherSim.start());
    QProcessEnvironment otherEnvironment = environment;
    // Only the service path differs. Both clients still use the same runtime directory, so the two
    // endpoints counted below must have different names there.
    otherEnvironment.insert("DREVIK_RPC_PATH", otherSim.rpcPath());

    test::ClientProcess first(environment);
    first.start();
    ASSERT_TRUE(first.waitForOutput(kListening)) << first.tail();
    test::ClientProcess other(otherEnvironment);
    other.start();
    ASSERT_TRUE(other.waitForOutput(kListening)) << other.tail();
    // Checked once the other client is listening, when its start has already got past the point of
    // asking a running one for its window.
    EXPECT_FALSE(first.output().contains(kShowRequested));
    EXPECT_EQ(endpoints().size(), 2);
}

TEST(SingleInstanceDirectoryTest, TheEndpointDirectoryIsMadePrivateOrRefused) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir("shared"));
    // Set in a separate step because the mode given by mkdir depends on the process's umask.
    QFile::setPermissions(root.path() + "/shared",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadOther | QFileDevice::WriteOther |
                              QFileDevice::ExeOther);
    ASSERT_TRUE(QDir(root.path()).mkdir("elsewhere"));
    ASSERT_TRUE(QFile::link(root.path() + "/elsewhere", root.path() + "/linked"));
    struct Case {
        const char* directory;
        SingleInstance::Role role;
    };
    // Nothing above creates "fresh", so the instance has to make that directory itself.
    const Case cases[] = {
        {"fresh", SingleInstance::Role::primary},
        // Left open by someone: closed to others before anything listens in it.
        {"shared", SingleInstance::Role::primary},
        // A link could lead anywhere, another user's directory included.
        {"linked", SingleInstance::Role::alone},
    };
    const auto groupAndOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        const QString directory = root.path() + "/" + c.directory;
        SingleInstance instance(directory, "instance");
        EXPECT_EQ(instance.claim(), c.role) << instance.problem().toStdString();
        if (c.role == SingleInstance::Role::primary) {
            // The mask leaves out the owner's bits. "shared" begins with read, write and execute
            // for others, which is 7 under this mask, so 0 shows that claim() took them away.
            EXPECT_EQ(int(QFile::permissions(directory) & groupAndOthers), 0);
        } else {
            // An instance that stays alone has to give a reason.
            EXPECT_FALSE(instance.problem().isEmpty());
        }
    }
}

}  // namespace
