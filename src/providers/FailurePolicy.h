#pragma once

#include <QString>

#include <optional>
#include <string_view>

#include "providers/FlowOutcome.h"

namespace drevik::providers {

class AppContext;

// The one place that decides what a failed call to the service comes to, once per kind of
// failure. Both functions are called from inside a catch block and look at the failure being
// handled:
// - the service answered with an error (platform, network layer, service): the user is told,
//   in the service's own words;
// - an answer the client cannot read: the user is told that something went wrong;
// - a lost link, abandoned work, anything else: rethrown, for the application (which shows
//   "Lost connection" and reboots) or for the detached runner that logs it.
// `doing` names the work for the log ("Deleting a rule").
namespace failures {

// A user action failed: the refusal to show in the one alert path.
FlowOutcome refused(const AppContext& context, std::string_view doing);
// The same as a bare text, for outcomes that carry more than an alert.
QString alertText(const AppContext& context, std::string_view doing);
// A page load failed: none when it is worth trying again after the retry delay (the platform
// behind the service did not answer), else the page's error text.
std::optional<QString> loadError(const AppContext& context, std::string_view doing);

}  // namespace failures

}  // namespace drevik::providers
