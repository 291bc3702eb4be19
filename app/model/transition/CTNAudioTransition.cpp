#include "CTNAudioTransition.h"

CTNAudioTransition::CTNAudioTransition(int sourceClipIndex, const QString& name, int type)
    : CTNTransition(sourceClipIndex, name, type)
{
}
