/*
 * Checks how strictly JsonFields reads values by their JSON type. A table of bodies is read as
 * optional text, integer and flag, and outcomeOf turns each read into one of three outcomes that
 * are compared with the row. The other tests cover required keys, the difference between numbers
 * and floats, and input that is not an object.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/JsonDecodeError.h"
#include "models/JsonFields.h"

using drevik::models::Json;
using drevik::models::JsonDecodeError;
using drevik::models::JsonFields;

namespace {

enum class Outcome { value, fallback, error };

// Two rows are easy to misjudge. 7.0 is not accepted as an integer although it has no fraction,
// and 4294967296 is 2^32, which must be an error and not wrap round to 0.
struct Case {
    const char* body;
    Outcome text;     // optional text "k"
    Outcome integer;  // optional integer "k"
    Outcome flag;     // optional flag "k"
};

// One body per row, read as each kind of optional key: absent and null give the fallback, the
// right JSON type gives the value, anything else is a decoding error.
const Case kCases[] = {
    {R"({})", Outcome::fallback, Outcome::fallback, Outcome::fallback},
    {R"({"k":null})", Outcome::fallback, Outcome::fallback, Outcome::fallback},
    {R"({"k":"x"})", Outcome::value, Outcome::error, Outcome::error},
    {R"({"k":7})", Outcome::error, Outcome::value, Outcome::error},
    {R"({"k":7.0})", Outcome::error, Outcome::error, Outcome::error},
    {R"({"k":true})", Outcome::error, Outcome::error, Outcome::value},
    {R"({"k":[]})", Outcome::error, Outcome::error, Outcome::error},
    {R"({"k":{}})", Outcome::error, Outcome::error, Outcome::error},
    {R"({"k":4294967296})", Outcome::error, Outcome::error, Outcome::error},
};

// The callable returns true when a value was present. Only JsonDecodeError counts as the error
// outcome, so an exception of another type fails the test, and a caught error must also name the
// record and key.
template <typename Read>
Outcome outcomeOf(Read read) {
    try {
        return read() ? Outcome::value : Outcome::fallback;
    } catch (const JsonDecodeError& error) {
        EXPECT_EQ(error.record(), "Rec");
        EXPECT_EQ(error.key(), "k");
        return Outcome::error;
    }
}

TEST(DecodingRules, OptionalKeysByJsonType) {
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.body);
        const Json json = Json::parse(row.body);
        const JsonFields fields(json, "Rec");
        EXPECT_EQ(outcomeOf([&] { return fields.optionalString("k").has_value(); }), row.text);
        EXPECT_EQ(outcomeOf([&] { return fields.optionalInt("k").has_value(); }), row.integer);
        EXPECT_EQ(outcomeOf([&] {
                      (void)fields.boolOr("k", false);
                      return fields.has("k");
                  }),
                  row.flag);
    }
}

TEST(DecodingRules, RequiredKeyMissingOrNullNamesRecordAndKey) {
    for (const char* body : {R"({})", R"({"k":null})"}) {
        const Json json = Json::parse(body);
        try {
            JsonFields(json, "Rec").requiredString("k");
            // Reached only if the read did not throw.
            FAIL() << "no error for " << body;
        } catch (const JsonDecodeError& error) {
            EXPECT_EQ(error.record(), "Rec");
            EXPECT_EQ(error.key(), "k");
            EXPECT_NE(std::string(error.what()).find("\"k\""), std::string::npos);
        }
    }
}

TEST(DecodingRules, FloatsAndNumbers) {
    const Json json = Json::parse(R"({"i":3,"f":3.5})");
    const JsonFields fields(json, "Rec");
    EXPECT_EQ(fields.requiredNumber("i"), 3.0);
    EXPECT_EQ(fields.requiredFloat("f"), 3.5);
    // An integer passes as a number and widens to 3.0, but requiredFloat insists on a value
    // written as a float.
    EXPECT_THROW(fields.requiredFloat("i"), JsonDecodeError);
}

TEST(DecodingRules, ANonObjectIsNoRecord) {
    for (const char* body : {"null", "[]", "3", "\"x\""}) {
        // The constructor itself refuses the value, before any key is read.
        EXPECT_THROW(JsonFields(Json::parse(body), "Rec"), JsonDecodeError) << body;
    }
}

}  // namespace
