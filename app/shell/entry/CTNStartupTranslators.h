#pragma once

#include <QString>
#include <QTranslator>

// The translators of a run. Beneath all, the English texts built into the program, so that no
// window shows a bare translation key; over them those of the translation folder beside the
// program: the application's own for the system locale ("Tarnelo_" + the locale's name, found by
// Qt's usual fallbacks), and for a Chinese locale also Qt's ("qt_zh_CN.qm") and the widgets'
// ("widgets.qm"). Each is installed only when it loaded, and uninstalled when the object goes.
// Main thread; the application object exists.
class CTNStartupTranslators {
public:
    explicit CTNStartupTranslators(const QString& folder);
    CTNStartupTranslators(const CTNStartupTranslators&) = delete;
    CTNStartupTranslators& operator=(const CTNStartupTranslators&) = delete;

private:
    QTranslator m_builtInEnglish;
    QTranslator m_application;
    QTranslator m_qt;
    QTranslator m_widgets;
};
