#pragma once

#include "link/api/IProcedureResponse.h"

namespace drevik::link {

// One flag under `key`; absent or null means false.
class PFlagResponse : public IProcedureResponse {
public:
    bool value = false;
    models::Json toJson() const final;

protected:
    PFlagResponse(models::Json body, const char* record, const char* key);

private:
    const char* key_;
};

}  // namespace drevik::link
