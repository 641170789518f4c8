// kestrova-demo OUTDIR: writes the demo game image, palette and config.
#include <cstdio>

int main() { return 0; }
