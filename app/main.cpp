// The editor. The main window is not built yet; until then the editor prints
// the label listing of the folder's config.
#include <cstdio>

int main() {
  std::puts("kestrova: the main window is not built yet; use kestrova-export listing");
  return 0;
}
