#include "puzzle/view/GameViewMgr.h"

EnemyProxy* GameViewMgr::GetCanShootTarget(int colorNum) { return targetFinder_ ? targetFinder_(colorNum) : nullptr; }
