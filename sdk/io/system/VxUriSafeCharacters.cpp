#include "VxUriSafeCharacters.h"

#include <mutex>
#include <string_view>

namespace {

std::bitset<256>& uriSafeCharacters()
{
    static std::bitset<256> characters;
    return characters;
}

} // namespace

void initUriSafeCharacters()
{
    static std::once_flag filled;
    std::call_once(filled, [] {
        for (const char c : std::string_view(";,/?:@&=+$-_.!~*'()#"))
            uriSafeCharacters().set(static_cast<unsigned char>(c));
    });
}

const std::bitset<256>& VxUriSafeCharacters()
{
    initUriSafeCharacters();
    return uriSafeCharacters();
}
