#include <gtest/gtest.h>

#include "exchange/ReportRedaction.h"

using drevik::exchange::redact;
using drevik::exchange::RedactedKind;
using drevik::exchange::RedactionContext;

namespace {

// A secret found by its key loses all of its value, whatever it holds; what follows the value's
// field stays readable.
TEST(ReportRedaction, ASecretLosesItsWholeValue) {
    struct Case {
        QString line;
        QString expected;
        RedactedKind kind;
    };
    const Case cases[] = {
        {R"({"password": "correct horse battery", "mode": "access"})",
         R"({"password": "[password]", "mode": "access"})", RedactedKind::password},
        {"password=ab,cd", "password=[password]", RedactedKind::password},
        {"password: correct horse; battery & staple", "password: [password]",
         RedactedKind::password},
        // The closing quote is the first one no backslash escapes.
        {R"({"oldPasswordHash": "a\"b, c}d", "next": 1})",
         R"({"oldPasswordHash": "[password]", "next": 1})", RedactedKind::password},
        {R"(secret='it\'s; fine' kept)", "secret='[password]' kept", RedactedKind::password},
        // A quote that never closes takes the rest of the line, and no more.
        {"pwd=\"open to the end\nnext line", "pwd=\"[password]\nnext line", RedactedKind::password},
        // JSON written inside a JSON string: its quotes are escaped.
        {R"({"body": "{\"password\": \"x y\", \"a\": 1}"})",
         R"({"body": "{\"password\": [password], \"a\": 1}"})", RedactedKind::password},
        {"GET /login?user=ann&password=p%20w%26d&lang=en HTTP/1.1",
         "GET /login?user=ann&password=[password]&lang=en HTTP/1.1", RedactedKind::password},
        {R"({"passphrase": 12345, "ok": true})", R"({"passphrase": [password], "ok": true})",
         RedactedKind::password},
        {R"({"access_token": "abc def", "x": 1})", R"({"access_token": "[token]", "x": 1})",
         RedactedKind::token},
        {"Cookie: sid=abc; theme=dark", "Cookie: [token]", RedactedKind::token},
        {"Authorization: Bearer abc.def ghi", "Authorization: Bearer [token]", RedactedKind::token},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const auto redaction = redact(c.line, RedactionContext{});
        EXPECT_EQ(redaction.text.toStdString(), c.expected.toStdString());
        EXPECT_EQ(redaction.count(c.kind), 1);
        EXPECT_EQ(redaction.total(), 1);
    }
}

// Values with nothing to hide stay, and are not counted.
TEST(ReportRedaction, EmptyMaskedAndNullValuesStay) {
    for (const char* line : {R"({"password": "********"})", R"({"password": null, "a": 1})",
                             R"({"password": ""})", "password changed for the account"}) {
        SCOPED_TRACE(line);
        const auto redaction = redact(QString::fromUtf8(line), RedactionContext{});
        EXPECT_EQ(redaction.text, QString::fromUtf8(line));
        EXPECT_EQ(redaction.total(), 0);
    }
}

// Every address that can name a machine goes, the documentation ranges included; only this
// computer itself and "any address" stay.
TEST(ReportRedaction, AddressesGoWhateverRangeTheyAreIn) {
    struct Case {
        QString address;
        bool kept;
        RedactedKind kind;
    };
    const Case cases[] = {
        {"192.0.2.10", false, RedactedKind::ipv4},
        {"198.51.100.7", false, RedactedKind::ipv4},
        {"203.0.113.40", false, RedactedKind::ipv4},
        {"10.20.0.11", false, RedactedKind::ipv4},
        {"2001:db8::5", false, RedactedKind::ipv6},
        {"2a02:8071:b8a::1", false, RedactedKind::ipv6},
        {"127.0.0.1", true, RedactedKind::ipv4},
        {"0.0.0.0", true, RedactedKind::ipv4},
        {"::1", true, RedactedKind::ipv6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        const auto redaction = redact("route via " + c.address + " up", RedactionContext{});
        EXPECT_EQ(redaction.text.contains(c.address), c.kept) << redaction.text.toStdString();
        EXPECT_EQ(redaction.count(c.kind), c.kept ? 0 : 1);
    }
}

}  // namespace
