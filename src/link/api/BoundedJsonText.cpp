/*
 * Produces the start of a value's JSON text together with a count of the characters cut off. The
 * library's serializer writes into a sink that keeps bytes up to the limit and just counts from
 * then on. The whole value is still walked, so the limit bounds the memory for the text, not the
 * time.
 */
#include "link/api/BoundedJsonText.h"

#include <memory>

#include <nlohmann/json.hpp>

namespace drevik::link {

namespace {

// Keeps the first bytes the serializer writes and only counts the characters after them.
class KeepFirstBytes final : public nlohmann::detail::output_adapter_protocol<char> {
public:
    KeepFirstBytes(BoundedJsonText& out, std::size_t maxBytes) : out_(out), maxBytes_(maxBytes) {}

    void write_character(char c) override { write_characters(&c, 1); }
    void write_characters(const char* s, std::size_t length) override {
        std::size_t i = 0;
        if (!full_) {
            // Cannot wrap around, as the kept text stays within the limit. With a limit of 5 and 3
            // bytes kept, a chunk of 4 adds 2 bytes and leaves 2 to be counted.
            const std::size_t room = maxBytes_ - out_.text.size();
            if (length <= room) {
                out_.text.append(s, length);
                return;
            }
            out_.text.append(s, room);
            full_ = true;
            // Never end inside a character: hand its leading bytes back to the count.
            std::size_t keep = out_.text.size();
            // Steps back over UTF-8 continuation bytes to the lead byte, which is then dropped as
            // well. A multi-byte character that ends exactly at the cut is thus handed back whole
            // and counted once.
            while (keep > 0 && (static_cast<unsigned char>(out_.text[keep - 1]) & 0xC0) == 0x80) {
                --keep;
            }
            if (keep > 0 && static_cast<unsigned char>(out_.text[keep - 1]) >= 0xC0) {
                --keep;
            } else {
                keep = out_.text.size();
            }
            for (std::size_t k = keep; k < out_.text.size(); ++k) {
                count(out_.text[k]);
            }
            out_.text.resize(keep);
            i = room;
        }
        for (; i < length; ++i) {
            count(s[i]);
        }
    }

private:
    void count(char c) {
        // Counts lead and ASCII bytes, so a character split between two chunks counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++out_.charactersLeftOut;
        }
    }

    BoundedJsonText& out_;
    std::size_t maxBytes_;
    bool full_ = false;
};

}  // namespace

BoundedJsonText boundedJsonText(const models::Json& json, std::size_t maxBytes) {
    BoundedJsonText result;
    auto sink = std::make_shared<KeepFirstBytes>(result, maxBytes);
    // Invalid UTF-8 is replaced instead of throwing. The detail namespace is internal to the
    // library, so a library upgrade can break this code.
    nlohmann::detail::serializer<models::Json> serializer(sink, ' ',
                                                          models::Json::error_handler_t::replace);
    serializer.dump(json, false, false, 0);
    return result;
}

}  // namespace drevik::link
