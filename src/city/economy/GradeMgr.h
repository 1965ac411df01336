// The player's grade and the experience within it. The grade is kept across runs; experience
// starts at 0 on every run.
#pragma once

#include <string_view>

#include "frame/Singleton.h"

class GradeMgr : public Singleton<GradeMgr> {
public:
    static constexpr int DefaultMaxExp = 100;  // experience needed at grade 0
    static constexpr int GradeMaxExp = 100;    // extra experience needed per grade
    static constexpr std::string_view GRADE = "Grade";

    // Loads the grade (1 on a first start); sends nothing.
    void Init();
    void Clear() {}

    int CurGrade() const { return m_curGrade; }
    // Writes the grade through and sends GradeChange [new - old, new].
    void SetCurGrade(int value);

    int CurExp() const { return m_curExp; }
    int MaxExp() const { return m_maxExp; }
    // Reaching the threshold moves up one grade, keeping the remainder (even one above the new
    // threshold); sends ExpChange [value - old, experience after, threshold after].
    void SetCurExp(int value);

    void MaxExpCalculation() { m_maxExp = MaxExpFor(m_curGrade); }
    static int MaxExpFor(int grade) { return grade * GradeMaxExp + DefaultMaxExp; }

    void AddExp(int experience);

private:
    int m_curGrade = 1;
    int m_maxExp = MaxExpFor(1);
    int m_curExp = 0;
};
