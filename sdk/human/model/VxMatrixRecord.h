#pragma once

#include <cstddef>
#include <cstdint>

class CVxFloatMatrix;

// One matrix record of a model file: rows, cols and element type as little-endian int32, then the
// values row by row. Type 5 (32-bit float) is the only one stored; a record of another known type
// is stepped over, and a record with 0 rows or columns is a 12-byte placeholder.
enum class EVxMatrixRecordResult {
    Stored, // the matrix holds the record's values
    Skipped, // placeholder or another element type: the matrix is unchanged
    Malformed, // truncated, negative or larger than the bytes left: the file is unusable
};

// Reads the record at offset and moves offset past it, unless it is malformed. Sizes are checked
// against the bytes left before anything is allocated.
EVxMatrixRecordResult VxReadMatrixRecord(
    const unsigned char* bytes, std::size_t size, std::size_t& offset, CVxFloatMatrix& matrix);
