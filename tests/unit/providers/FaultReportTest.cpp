#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

#include "exchange/FaultReport.h"

using drevik::exchange::FaultReport;
using drevik::exchange::FaultReportSources;
using drevik::exchange::RedactedKind;
using drevik::exchange::RedactionContext;

namespace {

const RedactionContext kUser{{"jsmith", "Jane Smith"}, "/home/jsmith"};

// One value of each kind the report must not carry, with its kind.
struct Secret {
    QString value;
    RedactedKind kind;
};
const std::vector<Secret> kSecrets = {
    {"usrQ3vX9kLm2Np8Rt5Wy7Zb1", RedactedKind::token},
    {"dvcA1b2C3d4E5f6G7h8J9k0L", RedactedKind::token},
    {"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl", RedactedKind::token},
    {"S3cr3t-Passw0rd!", RedactedKind::password},
    {"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", RedactedKind::hash},
    {"jane.smith@example.org", RedactedKind::email},
    {"jsmith", RedactedKind::userName},
    {"Jane Smith", RedactedKind::userName},
    {"85.214.132.117", RedactedKind::ipv4},
    {"10.1.2.3", RedactedKind::ipv4},
    {"2a02:8071:b8a:4f00::1", RedactedKind::ipv6},
    {"fe80::1c2b:3fff:fe4a:5d6e", RedactedKind::ipv6},
    {"192.0.2.10", RedactedKind::ipv4},
    {"2001:db8::5", RedactedKind::ipv6},
    {"3c:22:fb:a1:07:9e", RedactedKind::mac},
    {"/home/jsmith", RedactedKind::homeDirectory},
};

TEST(FaultReport, NoSecretOrPersonalValueReachesTheReport) {
    const QString serviceLog = QStringLiteral(
        "[I]  TIME: 2026-12-15T10:00:01.123456 signed in with token usrQ3vX9kLm2Np8Rt5Wy7Zb1\n"
        "[D]  device dvcA1b2C3d4E5f6G7h8J9k0L registered\n"
        "[D]  Authorization: Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl\n"
        "[D]  {\"username\": \"jane.smith@example.org\", \"password\": \"S3cr3t-Passw0rd!\"}\n"
        "[D]  stored hash 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08\n"
        "[I]  public address 85.214.132.117, gateway 10.1.2.3, interface "
        "fe80::1c2b:3fff:fe4a:5d6e\n"
        "[I]  route via 2a02:8071:b8a:4f00::1 on adapter 3c:22:fb:a1:07:9e\n");
    const QString clientLog = QStringLiteral(
        "[I]  Reading settings from /home/jsmith/.config/drevik-orlu.conf\n"
        "[I]  Signed in as Jane Smith (jsmith)\n"
        "[D]  already masked: \"password\": \"********\"\n"
        "[I]  simulated nodes 192.0.2.10 and 2001:db8::5, local endpoint 127.0.0.1\n");
    const auto report = FaultReport::build(
        FaultReportSources{"Linux x86_64", "1.4.0", serviceLog, clientLog}, kUser);

    for (const Secret& secret : kSecrets) {
        EXPECT_FALSE(report.text.contains(secret.value, Qt::CaseInsensitive))
            << secret.value.toStdString() << "\n"
            << report.text.toStdString();
    }
    // Each kind was found, and the counts are stated.
    const std::vector<std::pair<RedactedKind, int>> counts = {
        {RedactedKind::token, 3}, {RedactedKind::password, 1}, {RedactedKind::hash, 1},
        {RedactedKind::email, 1}, {RedactedKind::userName, 2}, {RedactedKind::ipv4, 3},
        {RedactedKind::ipv6, 3},  {RedactedKind::mac, 1},      {RedactedKind::homeDirectory, 1}};
    for (const auto& [kind, count] : counts) {
        EXPECT_EQ(report.count(kind), count) << int(kind);
    }
    EXPECT_TRUE(report.text.startsWith(
        "Redacted values: 3 tokens, 1 passwords, 1 hashes, 1 e-mail addresses, 2 user names, "
        "3 IPv4 addresses, 3 IPv6 addresses, 1 MAC addresses, 1 home directories\n"))
        << report.text.toStdString();
    // What is neither secret nor personal stays readable.
    for (const char* kept : {"TIME: 2026-12-15T10:00:01.123456", "127.0.0.1",
                             "\"password\": \"********\"", "Environment: Linux x86_64",
                             "Drevik ORLU version: 1.4.0", "~/.config/drevik-orlu.conf"}) {
        EXPECT_TRUE(report.text.contains(QString::fromLatin1(kept))) << kept;
    }
}

TEST(FaultReport, TheMailtoLinkCarriesTheSubjectAndTheBodyEncoded) {
    const QString link =
        FaultReport::mailtoLink("support@drevik.example", "Windows 11 & co", "1.4.0");
    ASSERT_TRUE(link.startsWith("mailto:support@drevik.example?subject="));
    const QUrlQuery query(QUrl(link).query(QUrl::FullyEncoded));
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Report bug from ORLU");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded),
              "List all steps to reproduce the bugs:\n1. Open Drevik ORLU and login\n2. ...\n"
              "3. ...\n\nEnvironment: Windows 11 & co\nDrevik ORLU version: 1.4.0\n\nPlease also "
              "paste the log below this line. Thank you.\n\n(Paste the log here)");
    // The "&" of the platform text does not start another field.
    EXPECT_EQ(query.queryItems().size(), 2);
}

}  // namespace
