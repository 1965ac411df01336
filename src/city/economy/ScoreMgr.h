// The current score of a run and the best score ever, which also feeds the best-score task.
#pragma once

#include "frame/Singleton.h"

class ScoreMgr : public Singleton<ScoreMgr> {
public:
    // Loads the best score only; the score starts at 0 on every run.
    void Init();
    void Clear() {}

    int Score() const { return m_score; }
    // Raises the best score when beaten, then sends ScoreChange [new - old, new].
    void SetScore(int value);

    int BestScore() const { return m_bestScore; }
    // Writes through under the task counter's key and sends TaskValueChange [BestScore].
    void SetBestScore(int value);

private:
    int m_score = 0;
    int m_bestScore = 0;
};
