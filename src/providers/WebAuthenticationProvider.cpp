#include "providers/WebAuthenticationProvider.h"

namespace drevik::providers {

WebAuthenticationProvider::WebAuthenticationProvider(AppContext&, QObject* parent)
    : QObject(parent) {}

}  // namespace drevik::providers
