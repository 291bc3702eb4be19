#include "TNApplicationLook.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QTranslator>

void setApplicationFont()
{
    QFont::insertSubstitution(QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"));
    QFont font;
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    QApplication::setFont(font);
}

void loadApplicationStyleSheet()
{
    QFile sheet(QStringLiteral(":/res/main.qss"));
    if (!sheet.open(QIODevice::ReadOnly))
        return;
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

bool loadBuiltInEnglishTexts(QTranslator& translator)
{
    return translator.load(QStringLiteral(":/translation/Tarnelo_en.qm"));
}
