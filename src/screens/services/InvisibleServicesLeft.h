#pragma once

#include <QWidget>

#include <vector>

#include "models/DrevikTenantAccess.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace drevik::components {
class DVLoadingIcon;
}
namespace drevik::providers {
class AppContext;
class InvisibleServiceProvider;
}  // namespace drevik::providers

namespace drevik::screens {

class ScreenLinks;
class ServiceCard;

// The invisible-services page's panel: a spinner until the list is loaded, the error after a
// load failed in a way retrying will not mend, else the title and one card per service (or the
// text for an empty list).
class InvisibleServicesLeft : public QWidget {
    Q_OBJECT
public:
    InvisibleServicesLeft(providers::AppContext& context, const ScreenLinks& links,
                          QWidget* parent = nullptr);

    void setErrorText(const QString& text);
    QString errorText() const;

    // What shows now: the spinner, the error or the list.
    bool showsSpinner() const;
    bool showsError() const;
    const std::vector<ServiceCard*>& cards() const { return cards_; }
    // The card of the service with that id, if it is listed.
    ServiceCard* cardFor(const std::string& serviceId) const;
    QLabel* emptyText() const { return empty_; }

    void refresh();
    // What "Open" does on a card.
    void open(const models::DrevikTenantAccess& service);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildList();
    void connectOrDisconnect(const models::DrevikTenantAccess& service);
    void fitCards();
    providers::InvisibleServiceProvider& provider() const;

    providers::AppContext& context_;
    const ScreenLinks& links_;
    QString error_;
    QStackedWidget* pages_;
    components::DVLoadingIcon* spinner_;
    QLabel* errorLabel_;
    QScrollArea* scroll_;
    QLabel* title_;
    QVBoxLayout* cardColumn_;
    QLabel* empty_;
    std::vector<ServiceCard*> cards_;
    std::vector<QWidget*> frames_;
};

}  // namespace drevik::screens
