#include "VxFontFamily.h"

#include "CVxDefaultFontFamily_p.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxNeverDestroyed.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

namespace {

QString computeDefaultFamily()
{
    QFont font;
    font.setFamily(QString());
    font.setPointSize(256);
    const QString family = QRawFont::fromFont(font, QFontDatabase::Any).familyName();
    if (!family.isEmpty())
        return family;
    return QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
}

} // namespace

const QString& CVxDefaultFontFamily::value()
{
    std::call_once(m_once, [this] {
        m_family = computeDefaultFamily();
        CVxMessageLogger().info() << "Default font family: " << CVxString::fromQString(m_family);
    });
    return m_family;
}

QString VxDefaultFontFamily()
{
    // Never destroyed: threads still laying out text at exit keep reading it.
    static CVxNeverDestroyed<CVxDefaultFontFamily> family;
    return family.get().value();
}

QString VxResolveFontFamily(const QString& family)
{
    const QString defaultFamily = VxDefaultFontFamily();
    if (family.isEmpty())
        return defaultFamily;
    CVxString name;
    CVxString suffix;
    VxSplitFontFamily(CVxString::fromQString(family), name, suffix);
    return name.toQString();
}

void VxSplitFontFamily(const CVxString& text, CVxString& family, CVxString& suffix)
{
    const int open = text.lastIndexOf(CVxChar('['));
    const int close = text.lastIndexOf(CVxChar(']'));
    if (open < 0 || open >= close) {
        family = text;
        suffix = CVxString();
        return;
    }
    suffix = text.mid(open + 1, close - open - 1);
    family = text.left(open);
    if (family.endsWith(CVxChar(' ')))
        family.chop(1);
}
