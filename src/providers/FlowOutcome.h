#pragma once

#include <QString>

#include <optional>

namespace drevik::providers {

// What a flow the user started came to. Controllers return it and show nothing; the view that
// started the flow shows the alert, if any, through the root view.
struct FlowOutcome {
    // The refusal or failure to show, in the user's language; none when there is nothing to say.
    std::optional<QString> alert;

    static FlowOutcome done() { return {}; }
    static FlowOutcome refused(QString text) { return {std::move(text)}; }
};

}  // namespace drevik::providers
