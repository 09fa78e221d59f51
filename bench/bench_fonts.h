#pragma once

// The fonts of captions and formulas come with a GUI application, on the offscreen
// platform: made once, at the first bench that sets text.
void needFonts();
