#pragma once

#include <QGraphicsPathItem>
#include <QString>

namespace drevik::map {

// One country's filled and outlined shape on the map; taps find it through the scene.
class CountryItem : public QGraphicsPathItem {
public:
    enum { Type = UserType + 0x4d02 };

    CountryItem(const QPainterPath& outline, QString code, QString name,
                QGraphicsItem* parent = nullptr);

    int type() const override { return Type; }
    const QString& code() const { return code_; }
    const QString& name() const { return name_; }

private:
    QString code_;
    QString name_;
};

}  // namespace drevik::map
