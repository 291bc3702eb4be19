/*
 * Stores a list's kind and takes ownership of its non-null animators.
 */
#include "CVxTextAnimatorList.h"

CVxTextAnimatorList::CVxTextAnimatorList(std::int32_t kind)
    : m_kind(kind)
{
}

void CVxTextAnimatorList::append(CVxTextAnimator* animator)
{
    if (animator)
        m_animators.emplace_back(animator);
}
