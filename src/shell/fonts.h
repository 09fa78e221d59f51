#pragma once

#include <QFont>

namespace quillon {

// The windows name three classic faces that Linux rarely has; each is mapped to an
// installed face of the same style.
void installFontSubstitutions();

inline constexpr const char* SongFace = "宋体";
inline constexpr const char* KaiFace = "楷体_GB2312";
inline constexpr const char* TimesFace = "Times New Roman";

QFont formFont(const char* family, qreal pointSize, bool bold = false);

// The default font of every control that has none of its own.
QFont defaultFormFont();

} // namespace quillon
