#include "core/access/curve_texture.h"

#include <iterator>

namespace quillon {

Texture textureOf(std::size_t curve)
{
    constexpr Texture order[] = {Texture::Solid, Texture::Dashed, Texture::Dotted};
    return order[curve % std::size(order)];
}

std::vector<double> dashesOf(Texture texture)
{
    switch (texture) {
    case Texture::Solid:
        return {};
    case Texture::Dashed:
        return {6, 3};
    case Texture::Dotted:
        // Round ends make each short dash a dot a line wide, 4 mm from the next.
        return {0.01, 4};
    }
    return {};
}

QString textureWord(Texture texture)
{
    switch (texture) {
    case Texture::Solid:
        return QStringLiteral("实线");
    case Texture::Dashed:
        return QStringLiteral("虚线");
    case Texture::Dotted:
        return QStringLiteral("点线");
    }
    return {};
}

} // namespace quillon
