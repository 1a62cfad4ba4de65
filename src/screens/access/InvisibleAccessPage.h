#pragma once

#include <QWidget>

namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

// The page the user lands on after signing in: the access route's state, its switches and node
// constraints, and (in a wide window) the map of the nodes.
class InvisibleAccessPage : public QWidget {
    Q_OBJECT
public:
    explicit InvisibleAccessPage(providers::AppContext& context, QWidget* parent = nullptr);

private:
    providers::AppContext& context_;
};

}  // namespace drevik::screens
