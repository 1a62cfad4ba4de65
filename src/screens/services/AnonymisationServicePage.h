#pragma once

#include <QWidget>

#include <QCoro/QCoroTask>
#include <memory>

#include "runtime/Epoch.h"

namespace drevik::providers {
class AppContext;
struct ModeEntry;
}  // namespace drevik::providers

namespace drevik::screens {

class AnonymisationServiceLeft;
class PageLife;
class ScreenLinks;

// The page of the anonymisation-services mode: the organisation's services with their route
// settings and states, reloaded at the period the user chose.
class AnonymisationServicePage : public QWidget {
    Q_OBJECT
public:
    // `mode` is the registry's entry the page is built for.
    AnonymisationServicePage(providers::AppContext& context, const providers::ModeEntry& mode,
                             QWidget* parent = nullptr);
    ~AnonymisationServicePage() override;

    AnonymisationServiceLeft* content() const { return content_; }
    ScreenLinks& links() const { return *links_; }

private:
    class Alerts;
    QCoro::Task<void> load();

    providers::AppContext& context_;
    std::unique_ptr<Alerts> alerts_;
    std::unique_ptr<ScreenLinks> links_;
    AnonymisationServiceLeft* content_;
    PageLife* life_;
    runtime::Epoch lifetime_{this};
};

}  // namespace drevik::screens
