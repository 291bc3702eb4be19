/*
 * Bears particles around the one that fired the sub-emitter, following that parent's motion at
 * each birth time instead of once per sub-step. After Detach, Update only ages what is already
 * born.
 */
#include "CVxParticleSubEmitter.h"

void CVxParticleSubEmitter::Update(
    std::int32_t dtMs, std::int32_t timeMs, std::int32_t flags, std::int32_t burstCount, const CVxString& resourceFolder)
{
    Age(dtMs, timeMs, flags, resourceFolder);
    if (!m_parent)
        return;
    const std::int32_t count = EmissionCount(dtMs, burstCount);
    if (count <= 0)
        return;
    const SVxParticle& parent = *m_parent;
    Bear(count, float(timeMs - dtMs) / 1000, float(dtMs) / 1000, resourceFolder, [&](float birthTime) {
        const float age = birthTime - parent.birthTime;
        const float x = parent.PositionX(age) + m_description->offsetX;
        const float y = parent.PositionY(age) + m_description->offsetY;
        const float half = parent.Size(age) / 2;
        SBirthFrame frame;
        frame.rect = EmissionRect(x, y);
        // A negative width or height takes the parent's size at that moment: size 20 at x 100
        // gives 90 to 110.
        if (m_description->width < 0) {
            frame.rect.left = x - half;
            frame.rect.right = x + half;
        }
        if (m_description->height < 0) {
            frame.rect.bottom = y - half;
            frame.rect.top = y + half;
        }
        // Bear scales this by velocityFromMovement, so at 0 it has no effect.
        frame.carriedVelocity[0] = parent.VelocityX(age);
        frame.carriedVelocity[1] = parent.VelocityY(age);
        return frame;
    });
}
