#pragma once

#include <QString>

#include <cstddef>
#include <vector>

namespace quillon {

// How a curve feels on a tactile page and looks in the braille view, in the order
// overlaid curves take them.
enum class Texture { Solid, Dashed, Dotted };
Texture textureOf(std::size_t curve);
// The texture as a pattern of dash and gap lengths in millimetres; empty for solid.
std::vector<double> dashesOf(Texture texture);
// Its Chinese name, as the descriptions and keys give it: 实线, 虚线, 点线.
QString textureWord(Texture texture);

} // namespace quillon
