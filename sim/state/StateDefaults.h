#pragma once

#include <QString>

#include "sim/SimReply.h"

namespace drevik::sim {

// The state of a service that has never been configured. Every key the service stores has its
// default here; the store uses them for keys a file lacks.
class StateDefaults {
public:
    static Json document(const QString& dataDir);
    static Json sdkConfig();
    static Json autoRetryPair();
};

}  // namespace drevik::sim
