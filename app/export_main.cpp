// kestrova-export: headless views of a folder's game data.
#include <cstdio>

int main() {
  std::fputs("kestrova-export: no commands yet\n", stderr);
  return 1;
}
