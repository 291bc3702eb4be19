/*
 * Filters morph targets by name: "blendShape2.avatar_smile" is accepted as "avatar_smile", while
 * "blendShape2.smile" is refused and leaves *accepted untouched.
 */
#include "Vx3DMorphTargetName_p.h"

#include "CVxString.h"

#include <assimp/mesh.h>

bool Vx3DAcceptedMorphTargetName(const aiAnimMesh& target, CVxByteArray* accepted)
{
    CVxString name = CVxString::fromUtf8(target.mName.C_Str(), int(target.mName.length));
    const int dot = name.indexOf(CVxChar('.'));
    if (name.startsWith(CVxLatin1String("blendShape")) && dot > 0)
        name = name.mid(dot + 1);
    if (!name.startsWith(CVxLatin1String("avatar_")) && !name.startsWith(CVxLatin1String("virtual_anchor_")))
        return false;
    *accepted = name.toUtf8();
    return true;
}
