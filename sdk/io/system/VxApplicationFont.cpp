#include "VxApplicationFont.h"

#include "CVxFile.h"
#include "CVxMessageLogger.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

int VxAddApplicationFont(const CVxString& path)
{
    const QString qtPath = path.toQString();
    // Qt's own file classes cannot see the SDK's resources: those go to Qt as data.
    if (!qtPath.startsWith(QLatin1String(":/")))
        return QFontDatabase::addApplicationFont(qtPath);
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << "Failed to open font file: " << path;
        return -1;
    }
    const CVxByteArray data = file.readAll();
    file.close();
    return QFontDatabase::addApplicationFontFromData(QByteArray(data.constData(), data.size()));
}

CVxStringList VxApplicationFontFamilies(int id)
{
    CVxStringList families;
    for (const QString& family : QFontDatabase::applicationFontFamilies(id))
        families.push_back(CVxString::fromQString(family));
    return families;
}
