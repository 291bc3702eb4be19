/*
 * Loads the matrices of a face template and holds what its fits share: the per-face states and the
 * thread runner. loadModel chooses a path, readModelFile fetches the bytes, and readModelBytes
 * parses them, replacing the matrices after the last record has parsed. modeCount then judges from
 * the matrices' sizes whether the modes can be used.
 */
#include "CVxPointDistributionModel.h"

#include "CVxFileInfo.h"
#include "CVxMessageLogger.h"
#include "CVxThread.h"
#include "VxMatrixRecord.h"
#include "VxModelFileBytes.h"
#include "VxPdmModelPaths.h"

#include <algorithm>
#include <thread>

namespace {

constexpr std::size_t kPdmFaceStateBuckets = 8;
constexpr unsigned kPdmRunnerStackSize = 0x20000;

} // namespace

CVxPointDistributionModel::CVxPointDistributionModel()
    : m_faceStates(kPdmFaceStateBuckets)
{
    m_faceStates.max_load_factor(1.0f);
}

CVxPointDistributionModel::~CVxPointDistributionModel() = default;

bool CVxPointDistributionModel::loadModel(int type)
{
    CVxString path = pdmPrimaryPath(type);
    if (path.isEmpty() || !CVxFileInfo(path).exists())
        path = pdmDefaultPath(type);
    if (!readModelFile(path)) {
        CVxMessageLogger().error() << "Failed to Read PE model with type " << type;
        return false;
    }
    // Set after the read has succeeded, so a failed load keeps the earlier type along with the
    // earlier matrices.
    m_type = type;
    return true;
}

bool CVxPointDistributionModel::readModelFile(const CVxString& path)
{
    CVxByteArray bytes;
    if (!VxReadModelFileBytes(path, bytes))
        return false;
    if (!readModelBytes(reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size()))) {
        CVxMessageLogger().error() << "Malformed matrix record in " << path;
        return false;
    }
    return true;
}

bool CVxPointDistributionModel::readModelBytes(const unsigned char* data, std::size_t size)
{
    // Read apart first, so that a malformed file changes nothing; a placeholder or a record of
    // another element type leaves its matrix as it was.
    const std::array<CVxFloatMatrix*, 3> targets = { &m_mean, &m_basis, &m_eigenvalues };
    std::array<CVxFloatMatrix, 3> records;
    std::array<bool, 3> stored {};
    // Runs on through the three calls: each record starts where the one before it ended, so the
    // order of targets is the order in the file.
    std::size_t offset = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const EVxMatrixRecordResult result = VxReadMatrixRecord(data, size, offset, records[i]);
        if (result == EVxMatrixRecordResult::Malformed)
            return false;
        stored[i] = result == EVxMatrixRecordResult::Stored;
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (stored[i])
            *targets[i] = records[i];
    }
    return true;
}

CVxParallelRunner& CVxPointDistributionModel::ensureParallelRunner(int threadCount)
{
    if (!m_parallelRunner) {
        m_parallelRunner = std::make_unique<CVxParallelRunner>();
        // hardware_concurrency may return 0 when the count is unknown, hence the floor of one
        // thread below.
        const int count = threadCount > 0 ? threadCount : int(std::thread::hardware_concurrency());
        m_parallelRunner->startup(std::max(count, 1), kPdmRunnerStackSize, CVxThread::InheritPriority);
    }
    return *m_parallelRunner;
}

int CVxPointDistributionModel::modeCount() const
{
    // A 318 x 1 mean with a 318 x 37 basis and 37 variances gives 37 modes; with 36 variances it
    // gives 0.
    if (m_basis.isEmpty() || m_eigenvalues.isEmpty() || m_basis.rows() != m_mean.rows()
        || m_eigenvalues.valueCount() != m_basis.cols())
        return 0;
    return m_basis.cols();
}
