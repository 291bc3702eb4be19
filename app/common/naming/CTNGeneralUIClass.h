#pragma once

#include <QObject>
#include <QStringList>

// Helpers of the GUI thread that several windows share.
class CTNGeneralUIClass : public QObject {
    Q_OBJECT

public:
    // The family names of the system's font database for any writing system, in its order.
    static QStringList getFontFamilies();
};
