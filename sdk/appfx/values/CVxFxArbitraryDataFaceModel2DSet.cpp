/*
 * Takes a snapshot of a face set, vectors included, while its lock is held throughout.
 */
#include "CVxFxArbitraryDataFaceModel2DSet.h"

void copyFaceModelSet(CVxFxArbitraryDataFaceModel2DSet& set, SVxFaceModel2DSetRecord* out)
{
    const std::lock_guard<std::mutex> lock(set.Lock());
    *out = set.Faces();
}
