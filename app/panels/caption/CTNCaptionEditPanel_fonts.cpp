// The caption panel's font box: the application's fonts, then the system's families.
#include "CTNCaptionEditPanel.h"

#include "CTNComboBox.h"
#include "CTNEngineManager.h"
#include "TNAppRegistries.h"
#include "TNCaptionFonts.h"

#include <QFontDatabase>

namespace {

// Fills the font box, shows a caption's font in it and writes the user's choice back. The kind of
// a row is told by its item data: an application font carries its file path, while the system
// default and the system families carry none and are known by their text. fillFontBox has to run
// before showCaptionFont, which can only select rows that exist.
const QString kSystemFontName = QStringLiteral("System");

} // namespace

void CTNCaptionEditPanel::fillFontBox()
{
    loadFontMap();
    m_systemFontFamilies = QFontDatabase().families();
    // Clearing and refilling the box changes its current text, which would otherwise reach the
    // caption as a font the user picked.
    disconnect(m_comboFont, &QComboBox::currentTextChanged, this, &CTNCaptionEditPanel::onComBoxFontChange);
    m_comboFont->clear();
    const QMap<QString, QString>& fonts = captionFontMap();
    for (auto font = fonts.cbegin(); font != fonts.cend(); ++font)
        m_comboFont->addItem(font.key(), font.key() == kSystemFontName ? QString() : font.value());
    for (const QString& family : qAsConst(m_systemFontFamilies))
        if (!family.isEmpty())
            m_comboFont->addItem(family);
    // setCaption connects the box again once it has shown the caption's font.
}

void CTNCaptionEditPanel::showCaptionFont()
{
    QString path = m_caption->getFontFilePath();
    QString family = m_caption->getFontFamily();
    if (family.contains(QLatin1Char('[')))
        family = family.section(QLatin1Char('['), 0, 0).trimmed();
    // Choosing a system family sets only the family, so a file path from an earlier choice must
    // not decide the row.
    if (m_systemFontFamilies.contains(family))
        path.clear();
    if (family.isEmpty()) {
        m_comboFont->setCurrentIndex(0);
        return;
    }
    const QMap<QString, QString>& fonts = captionFontMap();
    const QMap<QString, QString> families = fontFamilyMap();
    // A path the box does not list falls back to the file known for the family.
    const QString listed = !path.isEmpty() && fonts.values().contains(path) ? path : families.value(family);
    if (!listed.isEmpty() && fonts.values().contains(listed))
        m_comboFont->setCurrentText(fonts.key(listed));
    else if (m_systemFontFamilies.contains(family))
        m_comboFont->setCurrentText(family);
    else
        m_comboFont->setCurrentIndex(0);
}

void CTNCaptionEditPanel::onComBoxFontChange(QString curText)
{
    if (!isCaptionValid())
        return;
    takeBefore();
    const QString path = m_comboFont->currentData().toString();
    if (!path.isEmpty()) {
        m_caption->setFontFilePath(path);
        m_caption->setFontFamily(CTNEngineManager::instance()->familyOfFontFile(path));
    } else if (curText == kSystemFontName) {
        m_caption->setFontFamily(QString());
    } else if (!curText.isEmpty() && m_systemFontFamilies.contains(curText)) {
        m_caption->setFontFamily(curText);
    }
    finishDiscrete(11);
}
