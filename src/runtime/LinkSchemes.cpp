/*
 * Holds the fixed lists of schemes a caller can choose from and checks one scheme against the
 * chosen list.
 */
#include "runtime/LinkSchemes.h"

namespace drevik::runtime {

LinkSchemes LinkSchemes::web() {
    return LinkSchemes({QStringLiteral("http"), QStringLiteral("https")});
}

LinkSchemes LinkSchemes::services() {
    return LinkSchemes({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ssh"),
                        QStringLiteral("sftp"), QStringLiteral("ftp"), QStringLiteral("ftps"),
                        QStringLiteral("rdp"), QStringLiteral("vnc"), QStringLiteral("smb")});
}

LinkSchemes LinkSchemes::mail() {
    return LinkSchemes({QStringLiteral("mailto")});
}

bool LinkSchemes::allows(const QString& scheme) const {
    // Whole names are compared, without a colon: "HTTPS" matches "https", while "https:" and an
    // empty scheme match nothing.
    return names_.contains(scheme, Qt::CaseInsensitive);
}

}  // namespace drevik::runtime
