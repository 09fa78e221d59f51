// Qt's PDF writer compresses every stream at zlib's default level (6), which took a sixth
// of a six-panel sheet's run; zlib's fastest level makes the streams about a tenth larger and
// takes a quarter of the time. Qt offers no setting for it, so the programs define zlib's
// deflateInit_ themselves: a symbol of the executable comes before the library's for every
// library that calls it. Only a request for the default level is changed; a caller that
// names its level (libpng, Qt's qCompress with a level) keeps it.
#include <zlib.h>

extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize)
{
    constexpr int DefaultMemLevel = 8; // zlib's own default (DEF_MEM_LEVEL)
    return deflateInit2_(stream, level == Z_DEFAULT_COMPRESSION ? Z_BEST_SPEED : level, Z_DEFLATED,
                         MAX_WBITS, DefaultMemLevel, Z_DEFAULT_STRATEGY, version, streamSize);
}
