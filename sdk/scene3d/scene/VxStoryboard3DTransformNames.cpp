/*
 * Builds four constant sets of transform parameter names with one helper. Translation names go
 * into every set, while rotation, scale and anchor names are filled only when their flag asks for
 * them. Each set is a local static handed out by reference, so callers get the same strings for as
 * long as the program runs.
 */
#include "VxStoryboard3DTransformNames_p.h"

namespace {

CVxString storyboard3DName(const char* name)
{
    return CVxString(CVxLatin1String(name));
}

// A group whose flag is false keeps what the struct's default construction gives its names.
SVxStoryboard3DTransformNames storyboard3DNames(bool rotation, bool scale, bool anchor)
{
    SVxStoryboard3DTransformNames names;
    names.transX = storyboard3DName("transX");
    names.transY = storyboard3DName("transY");
    names.transZ = storyboard3DName("transZ");
    if (rotation) {
        names.rotX = storyboard3DName("rotX");
        names.rotY = storyboard3DName("rotY");
        names.rotZ = storyboard3DName("rotZ");
    }
    if (scale) {
        names.scaleX = storyboard3DName("scaleX");
        names.scaleY = storyboard3DName("scaleY");
        names.scaleZ = storyboard3DName("scaleZ");
    }
    if (anchor) {
        names.anchorX = storyboard3DName("anchorX");
        names.anchorY = storyboard3DName("anchorY");
        names.anchorZ = storyboard3DName("anchorZ");
    }
    return names;
}

} // namespace

const SVxStoryboard3DTransformNames& VxStoryboard3DFullTransformNames()
{
    // Made on the first call; the language makes other threads wait until it is complete.
    static const SVxStoryboard3DTransformNames names = storyboard3DNames(true, true, true);
    return names;
}

const SVxStoryboard3DTransformNames& VxStoryboard3DCameraTransformNames()
{
    static const SVxStoryboard3DTransformNames names = storyboard3DNames(true, false, true);
    return names;
}

const SVxStoryboard3DTransformNames& VxStoryboard3DPointLightTransformNames()
{
    // With all three flags false, only transX, transY and transZ are filled.
    static const SVxStoryboard3DTransformNames names = storyboard3DNames(false, false, false);
    return names;
}

const SVxStoryboard3DTransformNames& VxStoryboard3DDirectionalLightTransformNames()
{
    static const SVxStoryboard3DTransformNames names = storyboard3DNames(true, false, false);
    return names;
}
