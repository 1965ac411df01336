#include "puzzle/box/BoxView.h"

#include "engine/core/Prefab.h"

void BoxView::Deserialize(const eng::Json& fields, eng::PrefabContext&) {
    int type = eng::json::Get<int>(fields, "Type", static_cast<int>(Type));
    if (type >= 0 && type <= 2) Type = static_cast<BoxType>(type);
}
