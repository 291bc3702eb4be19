/*
 * Supplies the default steps of an execution, which succeed without doing anything, and ties the
 * backend's life to it.
 */
#include "CMnExecution.h"

CMnExecution::CMnExecution(CMnBackend* backend)
    : m_backend(backend)
{
    // The smart pointer takes a count over without adding one, so the count it will drop is added
    // here.
    if (backend)
        backend->addRef();
}

CMnExecution::~CMnExecution() = default;

CMnErrorCode CMnExecution::OnResize(
    const std::vector<CMnTensor*>& /*inputs*/, const std::vector<CMnTensor*>& /*outputs*/)
{
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnExecution::OnReleaseModel()
{
    return CMnErrorCode::NoError;
}
