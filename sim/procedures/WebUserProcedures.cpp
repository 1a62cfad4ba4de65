/*
 * Connects the web user procedures to the user store and the web interface. Handlers that change
 * users pull their fields from the request, call the store and pass its result to outcome(), which
 * logs it and turns it into the answer. The two getters answer directly and log nothing here.
 */
#include "sim/procedures/WebUserProcedures.h"

#include "runtime/log/Logger.h"
#include "sim/RequestBody.h"
#include "sim/web/WebInterface.h"
#include "sim/web/WebUsers.h"

namespace drevik::sim {

namespace {
// An empty refusal means the change was made. A refusal goes to the log and to the client with the
// same text.
SimReply outcome(const std::optional<std::string>& refusal, const std::string& done) {
    if (refusal) {
        log::logger().info("drevikd-sim: web users: " + *refusal);
        return SimReply::generic(*refusal);
    }
    log::logger().info("drevikd-sim: web users: " + done);
    return SimReply::nothing();
}
}  // namespace

void WebUserProcedures::registerIn(ProcedureRouter& router) {
    router.addSync("get_all_auth_user", [this](const Json&) {
        Json answer = Json::object();
        answer["credentialsList"] = users_.all();
        return SimReply::success(std::move(answer));
    });
    router.addSync("get_current_auth_user", [this](const Json&) {
        Json answer = Json::object();
        // The answer is null both when no sign-in is known and when the user who signed in last is
        // no longer found, for instance after a delete.
        const auto name = web_.lastSignedInUser();
        const auto user = name ? users_.find(*name) : std::nullopt;
        answer["credentials"] = user ? *user : Json(nullptr);
        return SimReply::success(std::move(answer));
    });
    router.addSync("add_auth_user", [this](const Json& request) {
        const RequestBody user(RequestBody(request).object("user"));
        const std::string name = user.text("username");
        // isAdmin may be left out and then counts as false; has() is asked first so that flag() is
        // read just when the field exists.
        return outcome(users_.add(name, user.text("hashedPassword"),
                                  user.has("isAdmin") && user.flag("isAdmin")),
                       "added " + name);
    });
    router.addSync("delete_auth_user", [this](const Json& request) {
        const std::string name = RequestBody(request).text("username");
        return outcome(users_.remove(name), "deleted " + name);
    });
    router.addSync("change_current_auth_user_password", [this](const Json& request) {
        const RequestBody body(request);
        const std::string name = body.text("username");
        return outcome(
            users_.changePassword(name, body.text("oldPasswordHash"), body.text("newPasswordHash")),
            "changed the password of " + name);
    });
}

}  // namespace drevik::sim
