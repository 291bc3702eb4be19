/*
 * Reads an expression shape model and accepts it only when its three records have the expected
 * sizes. The file reader fetches the bytes and passes them to the byte parser, which fills local
 * matrices first and hands them over together at the end.
 */
#include "VxExpressionModelFile.h"

#include "CVxFileInfo.h"
#include "CVxMessageLogger.h"
#include "VxMatrixRecord.h"
#include "VxModelFileBytes.h"

#include <array>

namespace {

constexpr int kExpressionFileRows = 318;
constexpr int kExpressionFileModes = 37;

} // namespace

bool readExpressionModelBytes(const unsigned char* data, std::size_t size, SVxExpressionModelMatrices& matrices)
{
    const std::array<std::array<int, 2>, 3> sizes = { { { kExpressionFileRows, 1 },
        { kExpressionFileRows, kExpressionFileModes }, { 1, kExpressionFileModes } } };
    std::array<CVxFloatMatrix, 3> records;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A skipped record is refused too, since all three matrices are required. The records take
        // 36 header bytes and 4 * (318 + 11766 + 37) = 48484 value bytes, so fewer than 48520
        // bytes in total fail here.
        if (VxReadMatrixRecord(data, size, offset, records[i]) != EVxMatrixRecordResult::Stored
            || records[i].rows() != sizes[i][0] || records[i].cols() != sizes[i][1])
            return false;
    }
    // These assignments share storage; the local handles let go of it on return.
    matrices.mean = records[0];
    matrices.basis = records[1];
    matrices.variances = records[2];
    return true;
}

bool readExpressionModelFile(const CVxString& path, SVxExpressionModelMatrices& matrices)
{
    if (!CVxFileInfo(path).isFile()) {
        CVxMessageLogger().error() << "Failed to open file: " << path << " due to: not a regular file";
        return false;
    }
    CVxByteArray bytes;
    if (!VxReadModelFileBytes(path, bytes))
        return false;
    if (!readExpressionModelBytes(
            reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size()), matrices)) {
        CVxMessageLogger().error() << "Malformed expression model " << path;
        return false;
    }
    return true;
}
