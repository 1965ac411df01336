/*
 * Builds one button view per skill, pairing the skill table with the children of the skill root by
 * position, and refreshes the views a skill message concerns. The views are made once and kept,
 * while the subscription comes and goes with InitMsg and ClearMsg.
 */
#include "puzzle/windows/SkillPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "puzzle/skills/SkillMgr.h"

void SkillPanel::InitList() {
    if (!viewList.empty()) {
        for (auto& view : viewList) view->Refresh();
        return;
    }
    if (!skillRoot) return;
    const auto& infos = SkillMgr::Instance().infoList;
    const auto children = skillRoot->children();
    for (std::size_t i = 0; i < infos.size(); ++i) {
        // With 5 skills and 4 children, i = 4 logs the fifth skill and stops; the first four keep
        // their views.
        if (i >= children.size()) {
            eng::Log::ErrorF("Skill panel has no place for skill {}", infos[i].refSkill.Index);
            break;
        }
        viewList.push_back(std::make_unique<SkillView>(*children[i]->gameObject(), infos[i].refSkill.Index));
    }
}

void SkillPanel::RefreshSkillUI(const msg::RefreshSkillUI& m) {
    const SkillType type = m.skill;
    for (auto& view : viewList)
        if (const SkillInfo* info = view->Info(); info && info->Type() == type) view->Refresh();
}

void SkillPanel::InitMsg() {
    if (subs_.Listening()) return;  // subscribed already: the handlers keep their places
    subs_.Clear();
    subs_.Add(Subscribe(this, &SkillPanel::RefreshSkillUI));
}

void SkillPanel::ClearMsg() { subs_.Clear(); }
