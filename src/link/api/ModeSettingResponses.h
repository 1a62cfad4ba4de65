/*
 * Holds the typed answers about the application mode and automatic retry. Saving and setting are
 * answered by types declared through DREVIK_NOTHING_RESPONSE. The three automatic-retry getters
 * are separate types over one base, so each request can name its own Answer while the decoding is
 * written once.
 */
#pragma once

// Answers about the remembered application mode and the automatic-retry settings.

#include "link/api/IProcedureResponse.h"
#include "models/ApplicationMode.h"
#include "models/AutoRetryParams.h"

namespace drevik::link {

DREVIK_NOTHING_RESPONSE(PSaveApplicationModeResponse);
DREVIK_NOTHING_RESPONSE(PSetAutoRetryParamsResponse);
DREVIK_NOTHING_RESPONSE(PSetAPServiceAutoRetryParamsResponse);
DREVIK_NOTHING_RESPONSE(PSetInvAccessAutoRetryParamsResponse);

// Absent means invisibleAccess; a name that is no mode fails.
struct PGetApplicationModeResponse final : IProcedureResponse {
    // This initial value is what gives an absent name its meaning, since the decoder then leaves
    // the field alone.
    models::ApplicationMode applicationMode = models::ApplicationMode::invisibleAccess;
    static PGetApplicationModeResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// "autoRetryParams", required; each mode has its own record.
class PAutoRetryParamsResponse : public IProcedureResponse {
public:
    models::AutoRetryParams autoRetryParams;
    models::Json toJson() const final;

protected:
    // The record argument is the name handed to JsonFields while body is read; each derived
    // fromJson passes its own type name.
    PAutoRetryParamsResponse(models::Json body, const char* record);
};

// The inherited constructor stays protected as in the base, so other code decodes a body through
// fromJson.
struct PGetAutoRetryParamsResponse final : PAutoRetryParamsResponse {
    static PGetAutoRetryParamsResponse fromJson(models::Json body);

private:
    using PAutoRetryParamsResponse::PAutoRetryParamsResponse;
};
struct PGetAPServiceAutoRetryParamsResponse final : PAutoRetryParamsResponse {
    static PGetAPServiceAutoRetryParamsResponse fromJson(models::Json body);

private:
    using PAutoRetryParamsResponse::PAutoRetryParamsResponse;
};
struct PGetInvAccessAutoRetryParamsResponse final : PAutoRetryParamsResponse {
    static PGetInvAccessAutoRetryParamsResponse fromJson(models::Json body);

private:
    using PAutoRetryParamsResponse::PAutoRetryParamsResponse;
};

}  // namespace drevik::link
