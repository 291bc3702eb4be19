/*
 * Fills the shared map of families to files by asking the text engine about each font file; while
 * the map stays empty, each call tries again.
 */
#include "TNCaptionFonts.h"

#include "CTNEngineManager.h"
#include "TNAppRegistries.h"

QMap<QString, QString> fontFamilyMap()
{
    QMap<QString, QString>& families = captionFontFamilyMap();
    if (families.isEmpty()) {
        if (captionFontMap().isEmpty())
            loadFontMap();
        const QMap<QString, QString>& fonts = captionFontMap();
        for (const QString& path : fonts) {
            const QString family = CTNEngineManager::instance()->familyOfFontFile(path);
            // Of two files with one family, the later path stays.
            if (!family.isEmpty())
                families.insert(family, path);
        }
    }
    return families;
}
