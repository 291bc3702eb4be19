// The gradient's colour at the interpolated homogeneous path position, after PathMaskUniforms.glsl.
layout(binding = 2) uniform sampler2D gradientTexSampler;

vec4 gradientColor(vec3 path)
{
    // The position along the gradient: 0 at its start, 1 at its end.
    vec2 p = path.xy / path.z;
    float along = dot(p - u.gradientStartPt, u.gradientDir) / dot(u.gradientDir, u.gradientDir);
    return texture(gradientTexSampler, vec2(along, 0.0));
}
