// Included after GuideFilterSize.glsl: one work group per line of count cells, element k of the
// line at first + k * stride. The line is scanned in shared memory: at each step every element in the
// upper half of a block of 2 * span adds the last element of the block's lower half.
layout(local_size_x = 128, local_size_y = 1, local_size_z = 1) in;

layout(std430, binding = 1) readonly buffer Source { float cells[]; } source;
layout(std430, binding = 2) writeonly buffer Destination { float cells[]; } destination;

shared float line[384];

void scanLine(int first, int stride, int count)
{
    for (int k = int(gl_LocalInvocationID.x); k < count; k += 128)
        line[k] = source.cells[first + k * stride];
    barrier();
    for (int span = 1; span < count; span *= 2) {
        for (int k = int(gl_LocalInvocationID.x); k < count; k += 128) {
            if ((k & span) != 0)
                line[k] += line[(k & ~(2 * span - 1)) + span - 1];
        }
        barrier();
    }
    for (int k = int(gl_LocalInvocationID.x); k < count; k += 128)
        destination.cells[first + k * stride] = line[k];
}
