/*
 * Passes each answer to the connected client at once, or holds it until a batch is full and writes
 * the batch last to first. The injector says which faults apply, and the generation number ties an
 * answer to the connection it was made for.
 */
#include "sim/faults/AnswerWriter.h"

#include "runtime/log/Logger.h"

namespace drevik::sim {

void AnswerWriter::send(std::string line, quint64 generation) {
    if (generation != endpoints_.generation() || !endpoints_.hasClient()) {
        log::logger().debug("drevikd-sim: the client of this answer has gone, dropping it");
        return;
    }
    const int batch = faults_.reverseBatch();
    if (batch > 0) {
        // What is still held belongs to an earlier client, so the batch starts again.
        if (heldGeneration_ != generation) {
            held_.clear();
            heldGeneration_ = generation;
        }
        held_.push_back(std::move(line));
        if (static_cast<int>(held_.size()) >= batch) {
            // With a batch of 3, answers A, B, C leave as C, B, A, and the next one is written at
            // once.
            faults_.reverseDone();
            for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
                write(*it);
            }
            held_.clear();
        }
        return;
    }
    write(line);
}

void AnswerWriter::releaseHeld() {
    if (held_.empty()) {
        return;
    }
    if (heldGeneration_ == endpoints_.generation() && endpoints_.hasClient()) {
        for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
            write(*it);
        }
    }
    held_.clear();
}

void AnswerWriter::write(const std::string& line) {
    const bool twice = faults_.takeDuplicate();
    if (faults_.takeSplit()) {
        endpoints_.sendLineInPieces(line);
    } else {
        endpoints_.sendLine(line);
    }
    if (twice) {
        endpoints_.sendLine(line);
    }
}

}  // namespace drevik::sim
