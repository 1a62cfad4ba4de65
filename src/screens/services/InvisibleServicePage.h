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

class InvisibleServicesLeft;
class PageLife;
class ScreenLinks;

// The page of the organisation's services: one card each, reloaded at the period the user chose,
// platform errors retried every few seconds.
class InvisibleServicePage : public QWidget {
    Q_OBJECT
public:
    // `mode` is the registry's entry the page is built for.
    InvisibleServicePage(providers::AppContext& context, const providers::ModeEntry& mode,
                         QWidget* parent = nullptr);
    ~InvisibleServicePage() override;

    InvisibleServicesLeft* left() const { return left_; }
    // How the page opens services; a test may put its own opener in.
    ScreenLinks& links() const { return *links_; }

private:
    class Alerts;
    QCoro::Task<void> load();

    providers::AppContext& context_;
    std::unique_ptr<Alerts> alerts_;
    std::unique_ptr<ScreenLinks> links_;
    InvisibleServicesLeft* left_;
    PageLife* life_;
    runtime::Epoch lifetime_{this};
};

}  // namespace drevik::screens
