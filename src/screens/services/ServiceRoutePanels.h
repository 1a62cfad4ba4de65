#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <string>

class QPropertyAnimation;

namespace drevik::components {
class DVButton;
}
namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

class ServiceRouteCustomization;

// The editor's two route panels, "Tunnel Route" and "Privacy Route": each opens under its header
// with a short animation, and opening one closes the other.
class ServiceRoutePanels : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 200;

    ServiceRoutePanels(providers::AppContext& context, const std::string& serviceKey,
                       QWidget* parent = nullptr);

    // 0: tunnel, 1: privacy.
    components::DVButton* header(int panel) const { return panels_[std::size_t(panel)].header; }
    ServiceRouteCustomization* body(int panel) const { return panels_[std::size_t(panel)].body; }
    bool isOpen(int panel) const { return open_ == panel; }
    void toggle(int panel);

private:
    struct Panel {
        components::DVButton* header = nullptr;
        QWidget* frame = nullptr;
        ServiceRouteCustomization* body = nullptr;
        QPropertyAnimation* animation = nullptr;
        QString title;
    };
    void animate(int panel, bool opening);
    void relabel();

    providers::AppContext& context_;
    std::array<Panel, 2> panels_;
    int open_ = -1;
};

}  // namespace drevik::screens
