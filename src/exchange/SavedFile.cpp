/*
 * Saves bytes through a QSaveFile and reports its error text.
 */
#include "exchange/SavedFile.h"

#include <QSaveFile>

namespace drevik::exchange {

std::optional<QString> saveWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    // A short write skips commit(), so the target keeps its old content.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}

}  // namespace drevik::exchange
