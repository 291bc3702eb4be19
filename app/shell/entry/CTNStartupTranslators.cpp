#include "CTNStartupTranslators.h"

#include "TNAppSettings.h"
#include "TNApplicationLook.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

void installWhenLoaded(QTranslator& translator, const QString& file)
{
    if (translator.load(file))
        QCoreApplication::installTranslator(&translator);
}

} // namespace

CTNStartupTranslators::CTNStartupTranslators(const QString& folder)
{
    // Installed first, so that every translator of the folder is asked before it.
    if (loadBuiltInEnglishTexts(m_builtInEnglish))
        QCoreApplication::installTranslator(&m_builtInEnglish);
    installWhenLoaded(m_application, folder + QStringLiteral("/Tarnelo_") + QLocale().name());
    if (!isChineseLocale())
        return;
    installWhenLoaded(m_qt, folder + QStringLiteral("/qt_zh_CN.qm"));
    installWhenLoaded(m_widgets, folder + QStringLiteral("/widgets.qm"));
}
