#pragma once

// A matrix in one of the packed layouts of the matrix kernels, or a block of a larger one addressed
// in place: `blocks` column blocks, each `rows` rows of `lanes` floats, block i at data + i * pitch.
// A and C hold 4 lanes (4 columns a block), B the kernel table's hP.
struct SMnPackedMatrix {
    float* data = nullptr;
    int blocks = 0;
    int rows = 0;
    int lanes = 4;
    int pitch = 0;

    // The sub-block starting `offset` floats in, keeping this matrix's pitch.
    SMnPackedMatrix part(long offset, int partBlocks, int partRows) const
    {
        return { data + offset, partBlocks, partRows, lanes, pitch };
    }
    // Floats of one block row that belong to the matrix.
    int rowFloats() const { return rows * lanes; }
};
