#pragma once

#include <QProxyStyle>

namespace drevik::components {

// Hidden text shows one "•" per character whatever the platform's style would use.
class PasswordBulletStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace drevik::components
