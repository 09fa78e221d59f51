// Writes the program's icon, as the windows show it, to a PNG file for the desktop.
#include "shell/app_icon.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: quillon-icon OUTPUT.png\n", stderr);
        return 2;
    }
    if (!quillon::appIconImage().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "quillon-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
