#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace drevik::screens {

// Shared by the settings body and its refresh menu, so the rows of both read alike.
QComboBox* settingsDropDown(const QStringList& entries, const QString& name, QWidget* parent);

}  // namespace drevik::screens
