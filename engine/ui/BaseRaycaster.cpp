/*
 * Keeps one list of enabled hit testers for the whole program, without duplicates and in the order
 * they were enabled, for the event system to walk on each pointer query.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>
#include <climits>

namespace eng {
namespace {
std::vector<BaseRaycaster*>& Registry() {
    static std::vector<BaseRaycaster*> all;
    return all;
}
}  // namespace

void BaseRaycaster::OnEnable() {
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}
void BaseRaycaster::OnDisable() { std::erase(Registry(), this); }
void BaseRaycaster::OnDestroy() { std::erase(Registry(), this); }
BaseRaycaster::~BaseRaycaster() { std::erase(Registry(), this); }
// INT_MIN loses to any other value, so a tester that ranks itself, as overlay canvases do, sorts
// first.
int BaseRaycaster::sortOrderPriority() const { return INT_MIN; }
int BaseRaycaster::renderOrderPriority() const { return INT_MIN; }
const std::vector<BaseRaycaster*>& BaseRaycaster::All() { return Registry(); }

}  // namespace eng
