#include "providers/AuditLogWork.h"

#include "link/core/LinkError.h"

namespace drevik::providers {

QString auditLogFailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const link::LinkError& error) {
        return QString::fromStdString(error.userMessage());
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

}  // namespace drevik::providers
