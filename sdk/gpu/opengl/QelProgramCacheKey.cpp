#include "QelProgramCacheKey.h"

#include <QCryptographicHash>

CVxByteArray QelProgramCacheKey(const std::vector<std::pair<std::int32_t, CVxByteArray>>& stages)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (const auto& stage : stages)
        digest.addData(stage.second.constData(), stage.second.size());
    const QByteArray hex = digest.result().toHex();
    return CVxByteArray(hex.constData(), hex.size());
}
