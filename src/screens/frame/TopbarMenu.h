#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "screens/frame/DVTopbarItem.h"

namespace drevik::i18n {
class LocaleSettings;
}

namespace drevik::screens {

class TopbarMenuEntry;

// The top bar's drop-down menu: the user header, then "My account", "Settings", "Change
// language", "Report a bug" and "Sign out" (in red), divided by lines. Choosing an entry closes
// the menu, then reports the item. Up and Down move between the entries, Escape closes.
class TopbarMenu : public QWidget {
    Q_OBJECT

public:
    TopbarMenu(const i18n::LocaleSettings& locale, const QString& userName,
               std::function<void(DVTopbarItem)> onChosen, QWidget* parent = nullptr);

    TopbarMenuEntry* entry(DVTopbarItem item) const;
    const QList<TopbarMenuEntry*>& entries() const { return entries_; }

    // Shows the menu with its top right corner at `topRight` (global coordinates).
    void popUpAt(QPoint topRight);

    static constexpr int kWidth = 260;
    static constexpr qreal kRadius = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF panelRect() const;
    void choose(DVTopbarItem item);

    std::function<void(DVTopbarItem)> onChosen_;
    QList<TopbarMenuEntry*> entries_;
};

}  // namespace drevik::screens
