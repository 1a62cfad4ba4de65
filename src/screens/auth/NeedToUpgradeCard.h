#pragma once

#include <QWidget>

class QLabel;

namespace drevik::components {
class DVButton;
}
namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

class ScreenLinks;

// Says that a newer version exists, offers its download and, unless this version may no longer
// be used, a way past ("Skip for now").
class NeedToUpgradeCard : public QWidget {
    Q_OBJECT

public:
    NeedToUpgradeCard(providers::AppContext& context, const ScreenLinks& links,
                      QWidget* parent = nullptr);

    QString message() const;
    components::DVButton* downloadButton() const { return download_; }
    components::DVButton* skipButton() const { return skip_; }

private:
    void refresh();
    void skip();

    providers::AppContext& context_;
    const ScreenLinks& links_;
    QLabel* title_;
    QLabel* message_;
    components::DVButton* download_;
    components::DVButton* skip_;
};

}  // namespace drevik::screens
