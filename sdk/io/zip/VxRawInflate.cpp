#include "VxRawInflate_p.h"

#include "VxZlibParameters_p.h"

int rawInflate(std::uint8_t* dest, std::uint32_t& destLen, const std::uint8_t* source, std::uint32_t sourceLen)
{
    z_stream stream {};
    stream.next_in = const_cast<Bytef*>(source);
    stream.avail_in = sourceLen;
    stream.next_out = dest;
    stream.avail_out = destLen;
    const int init = inflateInit2_(&stream, VxZlib::kRawWindowBits, ZLIB_VERSION, int(sizeof(z_stream)));
    if (init != Z_OK)
        return init;
    const int result = inflate(&stream, Z_FINISH);
    if (result == Z_STREAM_END) {
        destLen = std::uint32_t(stream.total_out);
        return inflateEnd(&stream);
    }
    inflateEnd(&stream);
    // With all input taken and room to spare, the stream is cut short; only a full destination
    // means that more room could help.
    if (result == Z_NEED_DICT || (result == Z_BUF_ERROR && stream.avail_in == 0 && stream.avail_out > 0))
        return Z_DATA_ERROR;
    return result;
}
