#include "mothwax1.h"

#include <algorithm>
#include <string>

namespace {

// Reversible: each byte is mixed with a rolling key and written as two
// upper-case hex digits, behind the marker "MW1:".
const char kMarker[] = "MW1:";
const unsigned char kSeed = 0x5A;

unsigned char keyAt(int i)
{
    return static_cast<unsigned char>(kSeed + 31 * i);
}

// The encoder is called from the GUI thread only; the text stays valid until
// the next call. No thread-local storage: the library may be loaded and
// unloaded at run time.
std::string& buffer()
{
    static std::string text;
    return text;
}

// Overwrites what the buffer held (an encoded or a decoded password) before
// it is reused or left behind.
void wipe(std::string& text)
{
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

const char* vq_encode(const char* text, int length)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string& out = buffer();
    wipe(out);
    out.reserve(sizeof(kMarker) + 2 * static_cast<size_t>(length > 0 ? length : 0));
    out.assign(kMarker);
    for (int i = 0; text && i < length; ++i) {
        unsigned char b = static_cast<unsigned char>(text[i]) ^ keyAt(i);
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0F]);
    }
    return out.c_str();
}

const char* vq_decode(const char* text, int length)
{
    std::string& out = buffer();
    wipe(out);
    out.reserve(static_cast<size_t>(length > 0 ? length : 0));
    const int markerLength = sizeof(kMarker) - 1;
    if (!text || length < markerLength || std::string(text, markerLength) != kMarker)
        return out.c_str();
    for (int i = markerLength, n = 0; i + 1 < length; i += 2, ++n) {
        int hi = hexValue(text[i]);
        int lo = hexValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        out.push_back(static_cast<char>(((hi << 4) | lo) ^ keyAt(n)));
    }
    return out.c_str();
}

void vq_clear()
{
    wipe(buffer());
}
