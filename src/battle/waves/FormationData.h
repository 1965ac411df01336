// One planned formation: its template row and, once spawned, every colour it carries.
#pragma once

#include <vector>

#include "data/tables/RefFormation.h"
#include "data/types/SharedTypes.h"

struct FormationData {
    explicit FormationData(const RefFormation* row) : refFormation(row) {}

    const RefFormation* refFormation = nullptr;
    int bossColor = 0;   // ProductType; -1 or 0 means no boss
    int bossHP = 0;
    int siegeFloor = 0;  // 0 = no vehicle
    int extraCount = 0;  // 3 when a planned boss or vehicle was dropped
    // Siege riders first (three per floor), then the soldiers in placement order.
    std::vector<ProductType> soliderColorList;
};
