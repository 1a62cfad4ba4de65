#include "components/kit/PlainTextLabels.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QObject>

namespace drevik::components {
namespace {

class PlainTextLabelFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Polish comes once, before a widget is first shown: early enough that the automatic
        // format never draws, late enough that a page has already chosen a format by name.
        if (event->type() == QEvent::Polish) {
            if (auto* label = qobject_cast<QLabel*>(watched);
                label && label->textFormat() == Qt::AutoText) {
                label->setTextFormat(Qt::PlainText);
            }
        }
        return false;
    }
};

}  // namespace

void makeLabelsPlainText() {
    static bool installed = false;
    if (installed || !qApp) {
        return;
    }
    installed = true;
    qApp->installEventFilter(new PlainTextLabelFilter(qApp));
}

}  // namespace drevik::components
