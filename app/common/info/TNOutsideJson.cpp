#include "TNOutsideJson.h"

QJsonDocument readOutsideJson(const QByteArray& text, QJsonParseError* error)
{
    const int nul = text.indexOf('\0');
    if (nul < 0)
        return QJsonDocument::fromJson(text, error);
    if (error) {
        error->offset = nul;
        error->error = QJsonParseError::IllegalValue;
    }
    return QJsonDocument();
}
