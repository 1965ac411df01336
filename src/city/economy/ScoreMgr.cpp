#include "city/economy/ScoreMgr.h"

#include "data/save/LocalSave.h"
#include "data/tables/RefEnums.h"

void ScoreMgr::Init() { m_bestScore = LocalSave::GetIntIn(TaskType::BestScore, 0, 0, INT32_MAX); }

void ScoreMgr::SetScore(int value) {
    int old = m_score;
    m_score = value;
    if (m_bestScore < value) SetBestScore(value);
    Send::SendMsg(SendType::ScoreChange, {value - old, value});
}

void ScoreMgr::SetBestScore(int value) {
    m_bestScore = value;
    LocalSave::SetInt(TaskType::BestScore, value);
    Send::SendMsg(SendType::TaskValueChange, {TaskType::BestScore});
}
