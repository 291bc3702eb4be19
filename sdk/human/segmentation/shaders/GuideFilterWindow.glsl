// Included after GuideFilterSize.glsl: one work group per line of count cells at first + k * stride;
// each cell becomes the sum over its clipped window of the given radius, from the line's inclusive
// prefix sums.
layout(local_size_x = 128, local_size_y = 1, local_size_z = 1) in;

layout(std430, binding = 1) readonly buffer Prefix { float cells[]; } prefix;
layout(std430, binding = 2) writeonly buffer Destination { float cells[]; } destination;

void windowLine(int first, int stride, int count, int radius)
{
    for (int k = int(gl_LocalInvocationID.x); k < count; k += 128) {
        float sum = prefix.cells[first + min(count - 1, k + radius) * stride];
        if (k - radius - 1 >= 0)
            sum -= prefix.cells[first + (k - radius - 1) * stride];
        destination.cells[first + k * stride] = sum;
    }
}
