#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <functional>
#include <optional>

#include "components/kit/DVBorder.h"
#include "components/kit/DVButtonContent.h"
#include "components/kit/DVButtonType.h"
#include "components/kit/DVIcon.h"
#include "components/kit/DVTextStyle.h"
#include "components/kit/MaterialIcon.h"

namespace drevik::components {

class SpinnerAnimation;

// The kit's button. Screens choose a type and pass the label and what a press does; the look
// follows the type. Inert while disabled or loading: clicks, Space and Enter do nothing then.
class DVButton : public QAbstractButton {
    Q_OBJECT

public:
    // Width that takes all the room the layout offers.
    static constexpr int kFullWidth = -1;

    struct Options {
        QString label{};
        DVButtonType type = DVButtonType::primary;
        std::function<void()> onPressed{};
        bool disabled = false;
        bool loading = false;
        // Also the corner radius of primary, secondary and danger buttons: fully rounded ends.
        int height = 40;
        // Without it the button is as wide as its content.
        std::optional<int> width{};
        std::optional<MaterialIcon> icon{};
        // Replaces the whole content; for a link, the text.
        std::optional<DVIcon> customIcon{};
        // Links only.
        DVTextAlignment textAlignment = DVTextAlignment::centre;
        // Secondary only.
        std::optional<QColor> backgroundColour{};
        std::optional<DVBorder> border{};
        // Laid over the type's own text style; not used by select and link.
        DVTextStyle textStyle{};
        // What a screen reader calls the button when its label is not enough (an icon alone).
        QString accessibleName{};
    };

    explicit DVButton(Options options, QWidget* parent = nullptr);

    const Options& options() const { return options_; }

    QString label() const { return options_.label; }
    void setLabel(const QString& label);
    DVButtonType type() const { return options_.type; }
    void setType(DVButtonType type);
    void setOnPressed(std::function<void()> onPressed);
    bool isLoading() const { return options_.loading; }
    void setLoading(bool loading);
    void setTextStyle(const DVTextStyle& style);
    void setBackgroundColour(std::optional<QColor> colour);
    void setBorder(std::optional<DVBorder> border);
    void setLeadingIcon(std::optional<MaterialIcon> icon);
    void setCustomIcon(std::optional<DVIcon> icon);
    void setButtonWidth(std::optional<int> width);

    // Whether a press would call the callback now.
    bool isInteractive() const;
    qreal cornerRadius() const;
    // The inside of a primary, secondary or danger button as it is drawn now.
    DVButtonContent renderContent() const;
    // The flat or gradient fill as drawn now (the gradient's first colour for gradients).
    QColor fillColour() const;
    bool isSpinnerTurning() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    static constexpr int kSelectPadding = 12;
    static constexpr int kSelectChevron = 20;

    void onClicked();
    void refreshState();
    DVTextStyle typeTextStyle() const;
    QSizeF contentSize() const;
    bool disabledLook() const;

    // One renderer per type.
    void dvButtonPrimary(QPainter& painter) const;
    void dvButtonCustom(QPainter& painter) const;
    void dvButtonDanger(QPainter& painter) const;
    void dvButtonSelect(QPainter& painter) const;
    void dvButtonLink(QPainter& painter) const;

    void paintFilled(QPainter& painter, const QBrush& fill, std::optional<DVBorder> border) const;
    void paintContent(QPainter& painter, const QRectF& box) const;
    void paintStateOverlay(QPainter& painter, const QPainterPath& shape, bool onDark) const;
    void paintFocusRing(QPainter& painter, const QPainterPath& shape, bool onDark) const;
    QPainterPath shape() const;

    Options options_;
    SpinnerAnimation* spinner_;
    bool keyboardFocus_ = false;
};

}  // namespace drevik::components
