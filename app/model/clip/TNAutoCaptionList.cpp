#include "TNAutoCaptionList.h"

#include <QStringList>

QString autoCaptionListText(const TNAutoCaptionList& list)
{
    QString text;
    for (const auto& [key, time] : list) {
        if (time >= 0)
            text += QString::number(key) + QLatin1Char(',') + QString::number(time) + QLatin1Char('|');
    }
    return text;
}

TNAutoCaptionList readAutoCaptionList(const QString& text)
{
    TNAutoCaptionList list;
    // Most clips list none, and the commands read every clip's list before and after each edit.
    if (text.isEmpty())
        return list;
    for (const QString& piece : text.split(QLatin1Char('|'))) {
        const QStringList fields = piece.split(QLatin1Char(','));
        if (fields.size() != 2)
            continue;
        list.emplace(fields[0].toInt(nullptr, 10), std::int64_t(fields[1].toULongLong(nullptr, 10)));
    }
    return list;
}
