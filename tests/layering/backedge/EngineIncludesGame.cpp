// An engine file reaching up into the game: compiled by the layering tests, never built.
#include "engine/core/Log.h"
#include "frame/bus/Send.h"

int main() { return 0; }
