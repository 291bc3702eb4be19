/*
 * Joins a filter base, which knows the owner, with the sticker mixin, which works on the effect,
 * and puts an attachment test in front of the mixin's transform calls. The mixin keeps its effect
 * after a detach, so without this test a detached sticker would go on reading and changing that
 * effect. Attachment is judged by the filter's context resources alone.
 */
#pragma once

#include "CVxProjAnimatedSticker.h"

// A sticker on the filter base of a timeline or a track. Its transform forwarders act only while
// the sticker is attached and give neutral values after (opacity excepted). GUI thread.
template <typename Filter> class TVxFilterAnimatedSticker : public Filter, public CVxProjAnimatedSticker {
public:
    // Owner is deduced from the argument, so one constructor serves both timeline and track. Both
    // bases get the same instance, which makes the filter and the mixin work on one effect.
    template <typename Owner>
    TVxFilterAnimatedSticker(Owner* owner, CVxAppFxInstance* instance, const SVxAnimatedStickerInfo& info,
        bool isPanoramic, IVxProjContextResources* resources, EVxProjObjectType type)
        : Filter(owner, instance, resources, type)
        , CVxProjAnimatedSticker(instance, info, isPanoramic)
    {
    }

    // This hides the mixin's method rather than overriding it, since that one is not virtual: a
    // call through a CVxProjAnimatedSticker pointer skips the attachment test.
    float getScale() const { return attached() ? CVxProjAnimatedSticker::getScale() : 1.0f; }
    void setScale(float scale)
    {
        if (attached())
            CVxProjAnimatedSticker::setScale(scale);
    }
    float getRotationZ() const { return attached() ? CVxProjAnimatedSticker::getRotationZ() : 0.0f; }
    void setRotationZ(float degrees)
    {
        if (attached())
            CVxProjAnimatedSticker::setRotationZ(degrees);
    }
    void getTranslation(float* x, float* y) const
    {
        if (attached()) {
            CVxProjAnimatedSticker::getTranslation(x, y);
            return;
        }
        *x = 0;
        *y = 0;
    }
    void setTranslation(float x, float y)
    {
        if (attached())
            CVxProjAnimatedSticker::setTranslation(x, y);
    }
    bool isHorizontalFlip() const { return attached() && CVxProjAnimatedSticker::isHorizontalFlip(); }
    void setHorizontalFlip(bool flip)
    {
        if (attached())
            CVxProjAnimatedSticker::setHorizontalFlip(flip);
    }
    bool isVerticalFlip() const { return attached() && CVxProjAnimatedSticker::isVerticalFlip(); }
    void setVerticalFlip(bool flip)
    {
        if (attached())
            CVxProjAnimatedSticker::setVerticalFlip(flip);
    }
    // Only the setter is guarded. getOpacity has no forwarder here, so it still reads the held
    // effect after a detach.
    void setOpacity(float opacity)
    {
        if (attached())
            CVxProjAnimatedSticker::setOpacity(opacity);
    }
    // An attached sticker that is not panoramic also gives 0 here, through the mixin's own test.
    float getCenterAzimuthAngle() const { return attached() ? CVxProjAnimatedSticker::getCenterAzimuthAngle() : 0.0f; }
    void setCenterAzimuthAngle(float value)
    {
        if (attached())
            CVxProjAnimatedSticker::setCenterAzimuthAngle(value);
    }
    float getCenterPolarAngle() const { return attached() ? CVxProjAnimatedSticker::getCenterPolarAngle() : 0.0f; }
    void setCenterPolarAngle(float value)
    {
        if (attached())
            CVxProjAnimatedSticker::setCenterPolarAngle(value);
    }
    float getPolarAngleRange() const { return attached() ? CVxProjAnimatedSticker::getPolarAngleRange() : 0.0f; }
    void setPolarAngleRange(float value)
    {
        if (attached())
            CVxProjAnimatedSticker::setPolarAngleRange(value);
    }

protected:
    ~TVxFilterAnimatedSticker() override = default;

private:
    // The explicit this is required: contextResources comes from a base that depends on Filter,
    // where an unqualified name would not be looked up.
    bool attached() const { return this->contextResources() != nullptr; }
};
