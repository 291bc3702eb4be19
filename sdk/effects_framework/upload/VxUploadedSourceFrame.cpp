/*
 * Stores the host frame as an attached object of the GPU frame under a private IID, and reads it
 * back through QueryInterface, so an attachment of another type counts as none.
 */
#include "VxUploadedSourceFrame_p.h"

namespace {

// {DF05EEB5-7681-42FA-B0F3-8F358E6F2F9C}
constexpr IID kUploadedSourceIID = { 0xDF05EEB5, 0x7681, 0x42FA, { 0xB0, 0xF3, 0x8F, 0x35, 0x8E, 0x6F, 0x2F, 0x9C } };

} // namespace

void VxAttachUploadedSource(IVxVideoFrame* gpu, IVxVideoFrame* host)
{
    gpu->SetAttachedObject(kUploadedSourceIID, host);
}

CVxComPtr<IVxVideoFrame> VxUploadedSourceOf(IVxVideoFrame* gpu)
{
    IUnknown* attached = nullptr;
    if (gpu->GetAttachedObject(kUploadedSourceIID, &attached) != VxResultSuccess || !attached)
        return nullptr;
    // Keeps the attached object alive during the QueryInterface below and drops its reference on
    // both returns.
    const CVxComPtr<IUnknown> held(attached);
    IVxVideoFrame* host = nullptr;
    if (attached->QueryInterface(IID_IVxVideoFrame, reinterpret_cast<void**>(&host)) < 0 || !host)
        return nullptr;
    return CVxComPtr<IVxVideoFrame>(host);
}
