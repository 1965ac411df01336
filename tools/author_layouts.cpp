// Writes the layout library from its authoring prefab: author_layouts [resources folder].
#include <cstdio>
#include <string>

#include "game/GameComponents.h"
#include "puzzle/authoring/LayoutAuthoring.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [resources folder]\n", argv[0]);
        return 2;
    }
    RegisterGameComponents();
    return RunLayoutAuthoring(argc == 2 ? argv[1] : QK_DEFAULT_RESOURCES);
}
