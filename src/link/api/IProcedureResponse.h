#pragma once

#include "models/Json.h"
#include "models/JsonValue.h"

namespace drevik::link {

// An answer record. It keeps the body as received; its typed fields are read from the body when
// the record is built, and it writes itself back with the keys it reads.
class IProcedureResponse {
public:
    virtual ~IProcedureResponse() = default;

    // The body as received; an empty object for answers that carry nothing the client reads.
    const models::Json& data() const { return data_.get(); }
    virtual models::Json toJson() const = 0;

protected:
    IProcedureResponse() = default;
    explicit IProcedureResponse(models::JsonValue data) : data_(std::move(data)) {}

    models::JsonValue data_;
};

// An answer that carries nothing the client reads; each named record of this kind derives from it.
class PNothingResponse : public IProcedureResponse {
public:
    models::Json toJson() const final;

protected:
    // Checks only that the body is an object, as every answer body must be.
    PNothingResponse(const models::Json& body, const char* record);
};

}  // namespace drevik::link

// Declares the named record of a procedure whose answer carries nothing the client reads.
#define DREVIK_NOTHING_RESPONSE(Record)                                                          \
    struct Record final : ::drevik::link::PNothingResponse {                                     \
        static Record fromJson(const ::drevik::models::Json& body) { return Record(body); }      \
                                                                                                 \
    private:                                                                                     \
        explicit Record(const ::drevik::models::Json& body) : PNothingResponse(body, #Record) {} \
    }
