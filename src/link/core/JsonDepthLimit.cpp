/*
 * Parses JSON through a filter that stands between nlohmann's event parser and JsonTreeBuilder.
 * The filter counts open containers and withholds from the builder whatever lies past the limit,
 * while the parser still reads that text and checks its syntax. An event method that returns false
 * ends the parse, which happens on a syntax error or a cancel. In both cases parseJsonBounded
 * replaces the value with a discarded one.
 */
#include "link/core/JsonDepthLimit.h"

#include <string>

#include "link/core/JsonTreeBuilder.h"

namespace drevik::link {

namespace {

// Builds the value, dropping whatever lies beyond the limit.
class DepthLimitedSax {
public:
    DepthLimitedSax(Json& root, std::size_t maxDepth, const std::atomic<bool>* cancel)
        : dom_(root), maxDepth_(maxDepth), cancel_(cancel) {}

    // While skipping, the value events return true without reaching the builder, so the parse goes
    // on.
    bool null() { return skipping() || dom_.null(); }
    bool boolean(bool value) { return skipping() || dom_.boolean(value); }
    bool number_integer(Json::number_integer_t value) {
        return skipping() || dom_.number_integer(value);
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        return skipping() || dom_.number_unsigned(value);
    }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return skipping() || dom_.number_float(value, text);
    }
    bool string(Json::string_t& value) {
        // Cancelling is noticed at strings and at container starts; a run of numbers is read
        // through to the next of these.
        if (cancelled()) {
            return false;
        }
        return skipping() || dom_.string(value);
    }
    bool binary(Json::binary_t& value) { return skipping() || dom_.binary(value); }
    bool key(Json::string_t& value) { return skipping() || dom_.key(value); }

    bool start_object(std::size_t size) {
        return enter() && (skipping() || dom_.start_object(size));
    }
    bool end_object() { return leave() || dom_.end_object(); }
    bool start_array(std::size_t size) { return enter() && (skipping() || dom_.start_array(size)); }
    bool end_array() { return leave() || dom_.end_array(); }

    // The text is no JSON: the parse ends and the caller discards what was built.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    bool wasCancelled() const { return cancelled_; }

private:
    // With maxDepth_ 2, [[[1]]] builds two arrays; the third raises depth_ to 3, so it and its 1
    // are left out and the result is [[]].
    bool skipping() const { return depth_ > maxDepth_; }
    bool cancelled() {
        // Relaxed order is enough because the flag only asks for a stop and no other data is read
        // on the strength of it.
        if (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) {
            cancelled_ = true;
        }
        return cancelled_;
    }
    // False ends the parse.
    bool enter() {
        if (cancelled()) {
            return false;
        }
        ++depth_;
        if (skipping()) {
            tooDeep_ = true;
        }
        return true;
    }
    // True when the container that ends was skipped, so the builder never hears of it.
    bool leave() {
        // Read before the count drops: closing a container at depth 3 with a limit of 2 must count
        // as skipped, or the builder would close its parent instead.
        const bool skipped = skipping();
        --depth_;
        return skipped;
    }

    JsonTreeBuilder dom_;
    std::size_t maxDepth_;
    const std::atomic<bool>* cancel_;
    std::size_t depth_ = 0;
    bool tooDeep_ = false;
    bool cancelled_ = false;
};

}  // namespace

BoundedParseResult parseJsonBounded(std::string_view text, std::size_t maxDepth,
                                    const std::atomic<bool>* cancel) {
    BoundedParseResult result;
    DepthLimitedSax sax(result.value, maxDepth, cancel);
    const bool complete = Json::sax_parse(text.begin(), text.end(), &sax);
    result.nestedTooDeeply = sax.tooDeep();
    result.cancelled = sax.wasCancelled();
    if (!complete) {
        result.value = Json(Json::value_t::discarded);
    }
    return result;
}

}  // namespace drevik::link
