#pragma once

#include "link/api/RPCProcedureName.h"
#include "models/Json.h"

namespace drevik::link {

// A request the client sends: it knows its procedure and writes its body.
class IProcedureRequest {
public:
    virtual ~IProcedureRequest() = default;
    virtual RPCProcedureName name() const = 0;
    // The body: a JSON object, often empty.
    virtual models::Json toJson() const = 0;
};

// A request whose body is an empty object; each named request of this kind derives from it.
class PEmptyRequest : public IProcedureRequest {
public:
    RPCProcedureName name() const final { return name_; }
    models::Json toJson() const final;

protected:
    explicit PEmptyRequest(RPCProcedureName name) : name_(name) {}

private:
    RPCProcedureName name_;
};

}  // namespace drevik::link
