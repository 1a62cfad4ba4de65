/*
 * Stacks the top bar over a row of side bar and content without gaps; the stretch factors give the
 * content the spare width and the row the spare height.
 */
#include "screens/frame/LayoutMain.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace drevik::screens {

LayoutMain::LayoutMain(QWidget* topbar, QWidget* sidebar, QWidget* content, QWidget* parent)
    : QWidget(parent), content_(content) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topbar);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(sidebar);
    // Without this the white Window colour would not be painted behind the page.
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    content->setPalette(palette);
    row->addWidget(content, 1);
    column->addLayout(row, 1);
}

}  // namespace drevik::screens
