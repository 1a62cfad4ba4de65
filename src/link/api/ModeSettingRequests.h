/*
 * Ties each procedure to a request type: kName says which procedure is called, Answer names the
 * record for its reply, and toJson gives the body. Requests without parameters derive from
 * PEmptyRequest and hand it their kName. The three automatic-retry setters share one base that
 * holds the values and builds the body, so they differ just in kName and Answer.
 */
#pragma once

// Requests for the remembered application mode and the automatic-retry settings of the modes.

#include "link/api/IProcedureRequest.h"
#include "link/api/ModeSettingResponses.h"
#include "models/ApplicationMode.h"
#include "models/AutoRetryParams.h"

namespace drevik::link {

struct PGetApplicationModeRequest final : PEmptyRequest {
    // The constructor passes this same constant to the base, so the procedure is spelled once per
    // request type.
    static constexpr RPCProcedureName kName = RPCProcedureName::get_application_mode;
    using Answer = PGetApplicationModeResponse;
    PGetApplicationModeRequest() : PEmptyRequest(kName) {}
};
struct PGetAutoRetryParamsRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_auto_retry_params;
    using Answer = PGetAutoRetryParamsResponse;
    PGetAutoRetryParamsRequest() : PEmptyRequest(kName) {}
};
struct PGetAPServiceAutoRetryParamsRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_ap_service_auto_retry_params;
    using Answer = PGetAPServiceAutoRetryParamsResponse;
    PGetAPServiceAutoRetryParamsRequest() : PEmptyRequest(kName) {}
};
struct PGetInvAccessAutoRetryParamsRequest final : PEmptyRequest {
    // This enumerator ends in auto_retry, without the _params of the two getters above; the
    // matching setter below is spelled the same way.
    static constexpr RPCProcedureName kName = RPCProcedureName::get_inv_access_auto_retry;
    using Answer = PGetInvAccessAutoRetryParamsResponse;
    PGetInvAccessAutoRetryParamsRequest() : PEmptyRequest(kName) {}
};

// "applicationMode", the bare name.
struct PSaveApplicationModeRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::save_application_mode;
    using Answer = PSaveApplicationModeResponse;
    // Read when toJson runs, so a change made after construction is what gets sent.
    models::ApplicationMode mode;
    // Explicit, so a bare ApplicationMode does not turn into a save request by implicit
    // conversion.
    explicit PSaveApplicationModeRequest(models::ApplicationMode mode) : mode(mode) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// "settingType" and "autoRetryParams"; the flag the type does not name goes as false.
class PSetAutoRetryParamsRequestBase : public IProcedureRequest {
public:
    models::AutoRetryParams params;
    // Decides which flag of params survives in the body. It is applied in toJson and not in the
    // constructor, so changing either field before sending changes what goes out.
    models::AutoRetrySettingType settingType;
    // Final like toJson: a derived setter chooses its name through the constructor and cannot
    // alter the shared body.
    RPCProcedureName name() const final { return name_; }
    models::Json toJson() const final;

protected:
    // Protected, so this base is built just as part of a concrete setter, which supplies its own
    // kName.
    PSetAutoRetryParamsRequestBase(RPCProcedureName name, models::AutoRetryParams params,
                                   models::AutoRetrySettingType settingType)
        : params(params), settingType(settingType), name_(name) {}

private:
    // Kept per object because the base serves several procedures and so has no kName of its own.
    RPCProcedureName name_;
};

struct PSetAutoRetryParamsRequest final : PSetAutoRetryParamsRequestBase {
    static constexpr RPCProcedureName kName = RPCProcedureName::set_auto_retry_params;
    using Answer = PSetAutoRetryParamsResponse;
    PSetAutoRetryParamsRequest(models::AutoRetryParams params, models::AutoRetrySettingType type)
        : PSetAutoRetryParamsRequestBase(kName, params, type) {}
};
// The body does not say whose settings these are; it has the same two keys as the other setters,
// and the procedure name alone tells them apart.
struct PSetAPServiceAutoRetryParamsRequest final : PSetAutoRetryParamsRequestBase {
    static constexpr RPCProcedureName kName = RPCProcedureName::set_ap_service_auto_retry_params;
    using Answer = PSetAPServiceAutoRetryParamsResponse;
    PSetAPServiceAutoRetryParamsRequest(models::AutoRetryParams params,
                                        models::AutoRetrySettingType type)
        : PSetAutoRetryParamsRequestBase(kName, params, type) {}
};
struct PSetInvAccessAutoRetryParamsRequest final : PSetAutoRetryParamsRequestBase {
    static constexpr RPCProcedureName kName = RPCProcedureName::set_inv_access_auto_retry;
    using Answer = PSetInvAccessAutoRetryParamsResponse;
    PSetInvAccessAutoRetryParamsRequest(models::AutoRetryParams params,
                                        models::AutoRetrySettingType type)
        : PSetAutoRetryParamsRequestBase(kName, params, type) {}
};

}  // namespace drevik::link
