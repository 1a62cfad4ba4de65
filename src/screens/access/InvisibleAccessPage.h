#pragma once

#include <QWidget>

#include <QCoro/QCoroTask>

#include "runtime/Epoch.h"

namespace drevik::providers {
class AppContext;
struct ModeEntry;
}  // namespace drevik::providers

namespace drevik::screens {

class InvisibleAccessLeft;
class PageLife;
class InvisibleAccessMap;

// The page the user lands on after signing in: the access route's state, its switches and node
// constraints and, in a window wider than 800, the map of the nodes beside them. It reloads the
// node lists at the period the user chose, retrying platform errors every few seconds.
class InvisibleAccessPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLeftWidth = 380;

    // `mode` is the registry's entry the page is built for.
    InvisibleAccessPage(providers::AppContext& context, const providers::ModeEntry& mode,
                        QWidget* parent = nullptr);
    ~InvisibleAccessPage() override;

    InvisibleAccessLeft* left() const { return left_; }
    // None until the window has first been wide enough to show it.
    InvisibleAccessMap* accessMap() const { return map_; }
    bool showsMap() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    QCoro::Task<void> load();

    providers::AppContext& context_;
    InvisibleAccessLeft* left_;
    InvisibleAccessMap* map_ = nullptr;
    PageLife* life_;
    runtime::Epoch lifetime_{this};
};

}  // namespace drevik::screens
