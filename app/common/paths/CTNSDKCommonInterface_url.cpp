#include "CTNSDKCommonInterface.h"

#include "TNPathNames_p.h"

bool CTNSDKCommonInterface::isNetworkUrl(const QString& text)
{
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool CTNSDKCommonInterface::isM3u8File(const QString& path)
{
    return fileNameSuffix(path).compare(QLatin1String("m3u8"), Qt::CaseInsensitive) == 0;
}
