#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "screens/frame/NavItem.h"

class QVBoxLayout;

namespace drevik::screens {

class DVSidebarEntry;

// The column of page entries at the left of the main view: the top entries from the top, the
// bottom entries from the bottom. A click on an entry reports it; the owner decides what follows.
class DVSidebar : public QWidget {
    Q_OBJECT

public:
    explicit DVSidebar(QWidget* parent = nullptr);

    // Rebuilds the entries only when they differ from the ones shown.
    void setItems(const QList<NavItem>& top, const QList<NavItem>& bottom = {});
    // The entry of this page is drawn selected.
    void setSelected(const providers::AppRoute& route);
    providers::AppRoute selected() const { return selected_; }
    void setOnChosen(std::function<void(const NavItem&)> onChosen) {
        onChosen_ = std::move(onChosen);
    }

    QList<DVSidebarEntry*> entries() const;
    DVSidebarEntry* entry(const QString& label) const;

    QSize sizeHint() const override;

    static constexpr int kWidth = 77;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    QList<NavItem> top_;
    QList<NavItem> bottom_;
    providers::AppRoute selected_ = providers::ShellPage::loading;
    std::function<void(const NavItem&)> onChosen_;
    QVBoxLayout* column_;
    QList<DVSidebarEntry*> entries_;
};

}  // namespace drevik::screens
