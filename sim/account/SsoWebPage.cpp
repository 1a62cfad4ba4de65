/*
 * Serves two local web routes that let a browser complete a pending sign-on session. The GET route
 * shows whose session it is with a button, and the button posts to the second route, which marks
 * the session completed in SsoSessions. The account itself is collected elsewhere, through the
 * same SsoSessions object.
 */
#include "sim/account/SsoWebPage.h"

#include <QHttpServerResponse>
#include <QUuid>

#include "runtime/log/Logger.h"

namespace drevik::sim {

namespace {
// Title and body go into the page as they are, so callers must escape any text that is not fixed
// markup.
QHttpServerResponse html(const QString& title, const QString& body,
                         QHttpServerResponse::StatusCode status) {
    const QString text =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
        "</title><style>body{font-family:sans-serif;color:#142255;background:#f4f6fb;"
        "display:flex;justify-content:center;padding-top:10vh}main{background:#fff;"
        "padding:32px 40px;border-radius:12px;box-shadow:0 2px 12px #0002;max-width:420px}"
        "button{background:#13BEE5;color:#fff;border:0;border-radius:8px;padding:12px 32px;"
        "font-size:16px;cursor:pointer}</style></head><body><main><h1>" +
        title + "</h1>" + body + "</main></body></html>";
    return QHttpServerResponse("text/html; charset=utf-8", text.toUtf8(), status);
}

// fromString also takes the form in braces, which is 38 characters long; the length of 36 leaves
// only the plain form that SsoSessions::open hands out. What passes is hex digits and hyphens, so
// page() can put it into the form's address unescaped.
bool isSessionId(const QString& text) {
    return !QUuid::fromString(text).isNull() && text.size() == 36;
}
}  // namespace

// Completing is a POST of its own, so opening or reloading the page does not sign anybody in. Both
// referenced objects must outlive this one.
SsoWebPage::SsoWebPage(SsoSessions& sessions, const DemoAccounts& accounts, QObject* parent)
    : QObject(parent), sessions_(sessions), accounts_(accounts) {
    server_.route("/sso/<arg>", QHttpServerRequest::Method::Get,
                  [this](const QString& id) { return page(id); });
    server_.route("/sso/<arg>/continue", QHttpServerRequest::Method::Post,
                  [this](const QString& id) { return proceed(id); });
}

bool SsoWebPage::listen(quint16 port) {
    // The port actually bound is kept, since a request for port 0 lets the system choose.
    // pageAddress gives a usable address only after this has succeeded.
    port_ = server_.listen(QHostAddress::LocalHost, port);
    if (port_ == 0) {
        log::logger().error("drevikd-sim: cannot serve the single sign-on page on port " +
                            std::to_string(port));
        return false;
    }
    log::logger().info(
        "drevikd-sim: single sign-on page at http://127.0.0.1:" + std::to_string(port_) + "/sso/");
    return true;
}

std::string SsoWebPage::pageAddress(const std::string& sessionId) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/sso/" + sessionId;
}

// A malformed id, an unknown, expired or completed session and a missing account all get the same
// 404 page. Viewing leaves the session pending.
QHttpServerResponse SsoWebPage::page(const QString& sessionId) {
    const auto accountId =
        isSessionId(sessionId) ? sessions_.pendingAccount(sessionId.toStdString()) : std::nullopt;
    const DemoAccount* account = accountId ? accounts_.byId(*accountId) : nullptr;
    if (account == nullptr) {
        return html("Session expired",
                    "<p>This sign-in session has expired or is already complete. Start the "
                    "single sign-on again in Drevik ORLU.</p>",
                    QHttpServerResponse::StatusCode::NotFound);
    }
    return html("Drevik single sign-on",
                "<p>Sign in to " + QString::fromStdString(accounts_.tenantName()).toHtmlEscaped() +
                    " as <b>" + QString::fromStdString(account->email).toHtmlEscaped() +
                    "</b>.</p><form method=\"post\" action=\"/sso/" + sessionId +
                    "/continue\"><button type=\"submit\">Continue</button></form>",
                QHttpServerResponse::StatusCode::Ok);
}

QHttpServerResponse SsoWebPage::proceed(const QString& sessionId) {
    // complete() succeeds once per session, so pressing the button twice shows the 404 page the
    // second time.
    if (!isSessionId(sessionId) || !sessions_.complete(sessionId.toStdString())) {
        return html("Session expired",
                    "<p>This sign-in session has expired or is already complete.</p>",
                    QHttpServerResponse::StatusCode::NotFound);
    }
    log::logger().info("drevikd-sim: single sign-on completed in the browser");
    return html("Signed in",
                "<p>You are signed in. You can close this window and return to Drevik ORLU.</p>",
                QHttpServerResponse::StatusCode::Ok);
}

}  // namespace drevik::sim
