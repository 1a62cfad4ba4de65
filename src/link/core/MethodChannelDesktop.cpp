/*
 * Matches answers from the service to the calls waiting for them. invokeMethod files a completion
 * under a new request identifier and sends the request; handleEnvelope finds it again by the
 * identifier in the answer. handleResponse is the same path for a line that is still text. Calls
 * left over when the channel is destroyed are completed with an error.
 */
#include "link/core/MethodChannelDesktop.h"

#include "runtime/log/Logger.h"

namespace drevik::link {

namespace {
constexpr const char* kName = "MethodChannelDesktop";
}

std::string MethodAnswer::toJsonText() const {
    Json json = Json::object();
    json["data"] = data;
    if (errorClass) {
        json["errorClass"] = std::string(toString(*errorClass));
    }
    // Bytes that are not valid UTF-8 are replaced, where the default handler would throw.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

MethodChannelDesktop::MethodChannelDesktop(RPCTransport& transport, EnvelopeReader& reader)
    : transport_(transport),
      reader_(reader),
      listenerId_(
          reader.listen([this](RPCResponseWrapper& envelope) { handleEnvelope(envelope); })) {}

MethodChannelDesktop::~MethodChannelDesktop() {
    *alive_ = false;
    reader_.unlisten(listenerId_);
    // The table is emptied before any completion runs, so one that touches pending_ cannot disturb
    // this loop.
    auto abandoned = std::move(pending_);
    pending_.clear();
    for (auto& [id, done] : abandoned) {
        done(std::nullopt, std::string(kName) + ": the link was closed before the answer came");
    }
}

std::string MethodChannelDesktop::invokeMethod(const std::string& procedure, Json data,
                                               Completion done) {
    RPCRequestWrapper request;
    request.reqId = newRequestId();
    request.procedure = procedure;
    request.data = std::move(data);
    // Filed before sending, so even an answer delivered during send() finds its entry.
    pending_.emplace(request.reqId, std::move(done));
    transport_.send(request.toLine());
    return request.reqId;
}

void MethodChannelDesktop::handleResponse(const std::string& line) {
    RPCResponseWrapper envelope;
    try {
        envelope = RPCResponseWrapper::fromLine(line);
    } catch (const EnvelopeDecodeError& error) {
        log::logger().warning(std::string(kName) + ": dropping unreadable line (" + error.what() +
                              ")");
        return;
    }
    handleEnvelope(envelope);
}

void MethodChannelDesktop::handleEnvelope(RPCResponseWrapper& envelope) {
    if (envelope.type != RPCContentType::procedure) {
        return;
    }
    const auto entry = pending_.find(envelope.reqId);
    if (entry == pending_.end()) {
        log::logger().error(std::string(kName) + ": Cannot find completer for reqId " +
                            envelope.reqId + ", ignoring");
        return;
    }
    // The entry leaves the table before its caller runs, so a second answer finds nothing.
    Completion done = std::move(entry->second);
    // Erased before the call also because the completion may start a new call, and an insertion
    // can rehash the table and invalidate the iterator.
    pending_.erase(entry);
    // The body is moved out of the envelope, which the reader shares among its listeners, so a
    // large answer is not copied; whoever sees this envelope later cannot rely on its data.
    done(MethodAnswer{std::move(envelope.data), envelope.errorClass, envelope.nestedTooDeeply}, {});
}

}  // namespace drevik::link
