layout(std140, binding = 0) uniform Size
{
    int rows;
    int cols;
} size;
