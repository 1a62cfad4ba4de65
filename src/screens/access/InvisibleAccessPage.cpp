#include "screens/access/InvisibleAccessPage.h"

#include "providers/AppContext.h"

namespace drevik::screens {

InvisibleAccessPage::InvisibleAccessPage(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName("invisibleAccessPage");
}

}  // namespace drevik::screens
