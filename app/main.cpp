// Entry point of the curbside executable.
#include "app/game_app.h"

int main(int argc, char** argv) {
  return curbside::detail::RunGame(argc, argv);
}
