#include "CTNVideoTransition.h"

CTNVideoTransition::CTNVideoTransition(int sourceClipIndex, const QString& nameOrPackageId, int type, int kind)
    : CTNTransition(sourceClipIndex, nameOrPackageId, type)
    , m_kind(kind)
{
}
