// Skinning of the bone programs: up to eight influences a vertex, the second four only when the
// first of their weights is set.
layout(std140, binding = BONE_BLOCK_BINDING) uniform BoneUniformBlock
{
    mat4 boneMatrices[256];
} ubufBones;

mat4 skinMatrix(uvec4 bones0, uvec4 bones1, vec4 weights0, vec4 weights1)
{
    mat4 m = ubufBones.boneMatrices[bones0.x] * weights0.x + ubufBones.boneMatrices[bones0.y] * weights0.y
        + ubufBones.boneMatrices[bones0.z] * weights0.z + ubufBones.boneMatrices[bones0.w] * weights0.w;
    if (weights1.x > 0.0) {
        m += ubufBones.boneMatrices[bones1.x] * weights1.x + ubufBones.boneMatrices[bones1.y] * weights1.y
            + ubufBones.boneMatrices[bones1.z] * weights1.z + ubufBones.boneMatrices[bones1.w] * weights1.w;
    }
    return m;
}
