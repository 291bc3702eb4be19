/*
 * Holds one network's interpreter and CPU session, with helpers that read a tensor's shape and
 * element type. One of the two interpreter calls must succeed before createSession, which works
 * through that interpreter.
 */
#include "VxcNetworkSession.h"

SVxcTensorPlane VxcTensorPlaneOf(const CMnTensor& tensor)
{
    if (tensor.dimensions() != 4)
        return { 0, 0, 0 };
    // Channel-last extents run batch, height, width, channels: 1 x 192 x 320 x 3 gives width 320
    // and height 192.
    if (isChannelLast(tensor.format()))
        return { tensor.extent(2), tensor.extent(1), tensor.extent(3) };
    return { tensor.extent(3), tensor.extent(2), tensor.extent(1) };
}

bool VxcIsFloatTensor(const CMnTensor& tensor)
{
    const CMnElementType type = tensor.elementType();
    return type.code == CMnElementType::Float && type.bits == 32;
}

bool VxcNetworkSession::createInterpreter(const std::uint8_t* bytes, std::size_t length)
{
    // The copy lets the caller drop its buffer once this returns.
    m_bytes.assign(bytes, bytes + length);
    return createInterpreterOver(m_bytes.data(), m_bytes.size());
}

bool VxcNetworkSession::createInterpreterOver(const std::uint8_t* bytes, std::size_t length)
{
    // A member, not a local, because the interpreter is handed its address for the callbacks to
    // read.
    m_handle = { bytes, length };
    // The bytes live as long as this object, so the release does nothing.
    m_interpreter = CMnRefPtr<CMnInterpreter>(CMnInterpreter::createFromModel(
        &m_handle, [](void* handle) -> const void* { return static_cast<SModelHandle*>(handle)->data; },
        [](void* handle) -> std::uint64_t { return static_cast<SModelHandle*>(handle)->size; }, [](void*) {}));
    return static_cast<bool>(m_interpreter);
}

bool VxcNetworkSession::createSession(int threadCount, int widthHint, int heightHint)
{
    m_config.type = CMnForwardType::Cpu;
    m_config.numThread = threadCount;
    // One hint alone is ignored; both must be above 0.
    if (widthHint > 0 && heightHint > 0) {
        m_config.inputWidth = widthHint;
        m_config.inputHeight = heightHint;
    }
    m_session = CMnRefPtr<CMnSession>(m_interpreter->createSession(m_config));
    return static_cast<bool>(m_session);
}
