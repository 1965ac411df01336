/*
 * Keeps the grade, its experience threshold and the current experience in step, saving the grade
 * alone.
 */
#include "city/economy/GradeMgr.h"

#include "data/save/LocalSave.h"
#include "engine/core/Math.h"
#include "frame/bus/TypedBus.h"

void GradeMgr::Init() {
    // Far above any played grade, low enough that its experience threshold stays an int.
    m_curGrade = LocalSave::GetIntIn(GRADE, 1, 1, 99999);
    MaxExpCalculation();
    m_curExp = 0;
}

void GradeMgr::SetCurGrade(int value) {
    int old = m_curGrade;
    m_curGrade = value;
    LocalSave::SetInt(GRADE, value);
    MaxExpCalculation();
    Post(msg::GradeChange{value - old, value});
}

void GradeMgr::SetCurExp(int value) {
    // Taken before the grade can change, since SetCurGrade replaces m_maxExp.
    int threshold = m_maxExp;
    int old = m_curExp;
    m_curExp = value;
    if (value >= threshold) {
        // At grade 1 the threshold is 200: going from 180 to 230 leaves 30, raises the grade to 2
        // and sends ExpChange with 50, 30 and 300.
        m_curExp = value - threshold;
        SetCurGrade(eng::AddSaturated(CurGrade(), 1));
    }
    Post(msg::ExpChange{value - old, m_curExp, m_maxExp});
}

void GradeMgr::AddExp(int experience) { SetCurExp(CurExp() + experience); }
