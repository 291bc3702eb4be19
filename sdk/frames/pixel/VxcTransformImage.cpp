#include "VxcTransformImage.h"

#include "VxcImageCheck_p.h"
#include "VxcImagePlane.h"

namespace {

SVxImagePlanes bottomUpView(const SVxImagePlanes& image, int format, int height)
{
    SVxImagePlanes view = image;
    VxcFlipImageVertically(&image, format, height, &view);
    return view;
}

bool copy(const SVxImagePlanes& source, int format, int width, int height, SVxImagePlanes& target)
{
    if (!VxcAcceptImages(VxcImageAreaOf(source, format, width, height), VxcImageAreaOf(target, format, width, height)))
        return false;
    VxcCopyImage(&source, &target, format, width, height);
    return true;
}

} // namespace

bool VxcTransformImage(const SVxImagePlanes* source, int format, int width, int height, SVxImagePlanes* target,
    bool mirror, bool flip, int degrees)
{
    if (!source || !target || !VxcAcceptSize(width, height))
        return false;
    SVxImagePlanes view = flip ? bottomUpView(*source, format, height) : *source;
    switch (degrees) {
    case 90: {
        // Mirroring before a clockwise turn flips its result upside down; the target is width high.
        SVxImagePlanes out = mirror ? bottomUpView(*target, format, width) : *target;
        return VxcRotateImage(&view, format, width, height, &out, 90);
    }
    case 180: {
        // A half turn mirrors and flips: with the mirror asked for too, only the flip is left.
        SVxImagePlanes out = bottomUpView(*target, format, height);
        return mirror ? copy(view, format, width, height, out) : VxcMirrorImage(&view, format, width, height, &out);
    }
    case 270:
        if (mirror) {
            // Mirrored then turned counter-clockwise is a transposition: flipped, then turned clockwise.
            SVxImagePlanes again = bottomUpView(view, format, height);
            return VxcRotateImage(&again, format, width, height, target, 90);
        }
        return VxcRotateImage(&view, format, width, height, target, 270);
    default:
        return mirror ? VxcMirrorImage(&view, format, width, height, target)
                      : copy(view, format, width, height, *target);
    }
}
