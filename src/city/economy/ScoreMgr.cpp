/*
 * Tracks the running score and pushes the stored best score up with it.
 */
#include "city/economy/ScoreMgr.h"

#include "data/save/LocalSave.h"
#include "data/tables/RefEnums.h"
#include "frame/bus/TypedBus.h"

void ScoreMgr::Init() { m_bestScore = LocalSave::GetIntIn(TaskType::BestScore, 0, 0, INT32_MAX); }

void ScoreMgr::SetScore(int value) {
    int old = m_score;
    m_score = value;
    // Equalling the best writes nothing; beating it posts TaskValueChange before ScoreChange.
    if (m_bestScore < value) SetBestScore(value);
    Post(msg::ScoreChange{value - old, value});
}

void ScoreMgr::SetBestScore(int value) {
    m_bestScore = value;
    LocalSave::SetInt(TaskType::BestScore, value);
    Post(msg::TaskValueChange{TaskType::BestScore});
}
