#pragma once

#include "ServiceSession.h"

namespace drevik::simtest {

// A hop the service may fill with any node, as the client writes it.
inline Json automatic() {
    return Json{{"country", nullptr}, {"ip", nullptr}, {"continent", nullptr}};
}

// A route constraint with every hop automatic, unless the Devedade hop is given.
inline Json allAutomatic(Json pr = automatic()) {
    return Json{{"pu1", automatic()},
                {"pu2", automatic()},
                {"ps1", automatic()},
                {"ps2", automatic()},
                {"pr", std::move(pr)}};
}

}  // namespace drevik::simtest
