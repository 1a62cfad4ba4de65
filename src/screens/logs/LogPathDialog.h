#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace drevik::i18n {
class Translations;
}
namespace drevik::components {
class DVButton;
class ModalOverlay;
}  // namespace drevik::components

namespace drevik::screens::logs {

// Asks for the directory of the action log, holding the current one. "Save" answers the text as
// typed; "Cancel", Escape or a click outside answer nothing.
class LogPathDialog : public QWidget {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<QString>)>;
    static LogPathDialog* open(QWidget* view, const QString& current,
                               const i18n::Translations& texts, Done done);

    QLineEdit* field() const { return field_; }
    components::DVButton* saveButton() const { return save_; }
    components::DVButton* cancelButton() const { return cancel_; }
    void finish(std::optional<QString> answer);

private:
    LogPathDialog(const QString& current, const i18n::Translations& texts, Done done);

    Done done_;
    components::ModalOverlay* overlay_ = nullptr;
    QLineEdit* field_;
    components::DVButton* save_;
    components::DVButton* cancel_;
};

}  // namespace drevik::screens::logs
