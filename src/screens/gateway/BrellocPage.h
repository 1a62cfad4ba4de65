#pragma once

#include <QWidget>

#include <QCoro/QCoroTask>

#include "runtime/Epoch.h"

namespace drevik::providers {
class AppContext;
struct ModeEntry;
}  // namespace drevik::providers

namespace drevik::screens {

class BrellocLeft;
class BrellocMap;
class PageLife;

// The gateway page: its column and, in a window wider than 800, the map of the gateway's route
// beside it. It reloads the data sources and node lists at the period the user chose, retrying
// platform errors every few seconds.
class BrellocPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLeftWidth = 380;

    // `mode` is the registry's entry the page is built for.
    BrellocPage(providers::AppContext& context, const providers::ModeEntry& mode,
                QWidget* parent = nullptr);
    ~BrellocPage() override;

    BrellocLeft* left() const { return left_; }
    // None until the window has first been wide enough to show it.
    BrellocMap* gatewayMap() const { return map_; }
    bool showsMap() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    QCoro::Task<void> load();

    providers::AppContext& context_;
    BrellocLeft* left_;
    BrellocMap* map_ = nullptr;
    PageLife* life_;
    runtime::Epoch lifetime_{this};
};

}  // namespace drevik::screens
