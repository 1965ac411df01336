// Makes the battle's component types known to prefabs by name.
#pragma once

void RegisterBattleComponents();
