#include <cstdio>

int main(int, char**) {
  std::puts("Glomp: the game has no window yet.");
  return 0;
}
