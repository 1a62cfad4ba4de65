/*
 * Compares texts by folding both sides the same way and then looking for one inside the other.
 */
#include "components/kit/TextMatch.h"

namespace drevik::components {

QString TextMatch::fold(const QString& text) {
    // Decomposition splits "É" into "E" and a combining mark; the loop drops the mark and case
    // folding gives "e".
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing) {
            continue;
        }
        folded.append(c);
    }
    return folded.toCaseFolded();
}

bool TextMatch::matches(const QString& text, const QString& query) {
    // Trimming makes a query of only spaces count as empty.
    const QString wanted = fold(query.trimmed());
    return wanted.isEmpty() || fold(text).contains(wanted);
}

}  // namespace drevik::components
