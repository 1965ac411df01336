/*
 * Builds an AnimatorController from parsed JSON, turning the names used in the data into indices.
 * Parameters are read first, then states, then the default state, then transitions, because each
 * stage looks names up in the lists filled before it. A faulty entry is logged and the rest of the
 * load goes on; FromJson gives null just for a root that is not an object. The resource loader at
 * the end reads and parses the file, then hands the data to FromJson.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace eng {
namespace {
std::optional<AnimParamType> ParseParamType(std::string_view s) {
    if (s == "trigger") return AnimParamType::Trigger;
    if (s == "bool") return AnimParamType::Bool;
    if (s == "float") return AnimParamType::Float;
    if (s == "int") return AnimParamType::Int;
    return std::nullopt;
}

std::optional<ConditionMode> ParseMode(std::string_view s) {
    if (s == "if") return ConditionMode::If;
    if (s == "ifNot") return ConditionMode::IfNot;
    if (s == "greater") return ConditionMode::Greater;
    if (s == "less") return ConditionMode::Less;
    if (s == "equals") return ConditionMode::Equals;
    if (s == "notEquals") return ConditionMode::NotEquals;
    return std::nullopt;
}

// FromJson asks this before storing a condition, so a stored condition has a mode its parameter's
// type can answer. The int case is written as an exclusion: a mode added to the enum is accepted
// for ints unless it is excluded here too.
bool ModeFits(ConditionMode mode, AnimParamType type) {
    switch (type) {
        case AnimParamType::Trigger: return mode == ConditionMode::If;
        case AnimParamType::Bool:
            return mode == ConditionMode::If || mode == ConditionMode::IfNot || mode == ConditionMode::Equals ||
                   mode == ConditionMode::NotEquals;
        case AnimParamType::Float: return mode == ConditionMode::Greater || mode == ConditionMode::Less;
        case AnimParamType::Int: return mode != ConditionMode::If && mode != ConditionMode::IfNot;
    }
    return false;
}

// Lets defaults and thresholds of every parameter type share one float: true gives 1, 7 gives 7. A
// missing key or another kind of value, such as a string, gives 0. Whole numbers above 16777216
// may be rounded, since a float cannot hold them all.
float ReadNumberOrBool(const Json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) return 0.f;
    if (it->is_boolean()) return it->get<bool>() ? 1.f : 0.f;
    if (it->is_number()) return it->get<float>();
    return 0.f;
}
}  // namespace

// The -1 for "not found" is the same value as AnimTransition::ANY, so a caller storing the result
// as a transition's source must tell the two apart itself.
int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view paramName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& data, std::string_view name) {
    if (!data.is_object()) {
        Log::ErrorF("Animator controller {} is not an object", name);
        return nullptr;
    }
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->name = std::string(name);

    if (auto it = data.find("parameters"); it != data.end() && it->is_array()) {
        for (const Json& p : *it) {
            AnimParameter param;
            param.name = json::Get<std::string>(p, "name", "");
            std::string type = json::Get<std::string>(p, "type", "");
            auto t = ParseParamType(type);
            // A parameter dropped here is missing for the stages below too: a condition naming it
            // fails its lookup and takes its whole transition with it.
            if (param.name.empty() || !t) {
                Log::ErrorF("Animator controller {}: bad parameter \"{}\" of type \"{}\"", name, param.name, type);
                continue;
            }
            if (ctrl->FindParameter(param.name) >= 0) {
                Log::WarningF("Animator controller {}: parameter \"{}\" listed twice", name, param.name);
                continue;
            }
            param.type = *t;
            // One number fills all three defaults whatever the declared type: 2.7 gives the int 2
            // by truncation and the bool true.
            float def = ReadNumberOrBool(p, "default");
            param.defaultFloat = def;
            param.defaultInt = static_cast<int>(def);
            param.defaultBool = def != 0.f;
            ctrl->parameters.push_back(std::move(param));
        }
    }

    if (auto it = data.find("states"); it != data.end() && it->is_array()) {
        for (const Json& s : *it) {
            AnimState state;
            state.name = json::Get<std::string>(s, "name", "");
            // The first state of a name wins. Keeping names unique means a name in a transition or
            // in defaultState can mean one state only.
            if (state.name.empty() || ctrl->FindState(state.name) >= 0) {
                Log::ErrorF("Animator controller {}: state without a name or listed twice: \"{}\"", name, state.name);
                continue;
            }
            // A string is a path loaded through Resources, an object is a clip written inline and
            // named after the state. With anything else, or a failed load, the state stays without
            // a clip and its Length() is 0.
            if (auto c = s.find("clip"); c != s.end()) {
                if (c->is_string()) {
                    state.clipPath = c->get<std::string>();
                    state.clip = Resources::Load<AnimationClip>(state.clipPath, ResourceKind::Clip);
                    if (!state.clip) Log::ErrorF("Animation clip not found: {}", state.clipPath);
                } else if (c->is_object()) {
                    state.clip = AnimationClip::FromJson(*c, state.name);
                }
            }
            state.speed = json::Get<float>(s, "speed", 1.f);
            std::string speedParam = json::Get<std::string>(s, "speedParameter", "");
            if (!speedParam.empty()) {
                // The index is checked for type as well as presence; a failure puts back -1, the
                // value for "no parameter".
                state.speedParameter = ctrl->FindParameter(speedParam);
                if (state.speedParameter < 0 || ctrl->parameters[static_cast<size_t>(state.speedParameter)].type != AnimParamType::Float) {
                    Log::ErrorF("Animator controller {}: state {} has no float parameter \"{}\"", name, state.name, speedParam);
                    state.speedParameter = -1;
                }
            }
            // Left unset unless the data holds a real bool, so Loops() can tell "not given" (use
            // the clip's flag) from an explicit false, which stops a looping clip from looping.
            if (auto l = s.find("loop"); l != s.end() && l->is_boolean()) state.loop = l->get<bool>();
            ctrl->states.push_back(std::move(state));
        }
    }
    if (ctrl->states.empty()) Log::WarningF("Animator controller {} has no states", name);

    std::string def = json::Get<std::string>(data, "defaultState", "");
    if (!def.empty()) {
        int idx = ctrl->FindState(def);
        if (idx < 0) Log::ErrorF("Animator controller {}: default state \"{}\" not found", name, def);
        // An unknown name falls back to the first accepted state, the same index used when no
        // default is given. With no states at all, index 0 refers to nothing, so users of the
        // controller must check the list.
        ctrl->defaultState = idx < 0 ? 0 : idx;
    }

    if (auto it = data.find("transitions"); it != data.end() && it->is_array()) {
        for (const Json& t : *it) {
            std::string from = json::Get<std::string>(t, "from", "Any");
            std::string to = json::Get<std::string>(t, "to", "");
            AnimTransition tr;
            tr.from = from == "Any" ? AnimTransition::ANY : ctrl->FindState(from);
            tr.to = ctrl->FindState(to);
            // A failed lookup and ANY are both -1, so the source is judged by its text. Testing
            // tr.from alone would reject every "Any" transition, and dropping the text test would
            // turn a misspelt source into "Any".
            if ((from != "Any" && tr.from < 0) || tr.to < 0) {
                Log::ErrorF("Animator controller {}: transition {} -> {} names a missing state", name, from, to);
                continue;
            }
            // The break below leaves only the condition loop; this flag carries the rejection on
            // to the transition. Skipping just the bad condition would leave a transition that
            // fires more easily than the data asked for.
            bool ok = true;
            if (auto cs = t.find("conditions"); cs != t.end() && cs->is_array()) {
                for (const Json& c : *cs) {
                    std::string pname = json::Get<std::string>(c, "parameter", "");
                    std::string mname = json::Get<std::string>(c, "mode", "if");
                    AnimCondition cond;
                    cond.parameter = ctrl->FindParameter(pname);
                    auto mode = ParseMode(mname);
                    if (cond.parameter < 0 || !mode ||
                        !ModeFits(*mode, ctrl->parameters[static_cast<size_t>(cond.parameter)].type)) {
                        Log::ErrorF("Animator controller {}: transition {} -> {} has a bad condition on \"{}\" ({})", name,
                                    from, to, pname, mname);
                        ok = false;
                        break;
                    }
                    cond.mode = *mode;
                    cond.threshold = ReadNumberOrBool(c, "threshold");
                    tr.conditions.push_back(cond);
                }
            }
            // A value that is not a number counts as no exit time, so a transition without
            // conditions is then rejected below.
            if (auto e = t.find("exitTime"); e != t.end() && e->is_number()) {
                tr.hasExitTime = true;
                tr.exitTime = e->get<float>();
            }
            // Without a condition or an exit time a transition would fire every frame.
            if (ok && tr.conditions.empty() && !tr.hasExitTime) {
                Log::ErrorF("Animator controller {}: transition {} -> {} has neither conditions nor an exit time", name,
                            from, to);
                ok = false;
            }
            if (!ok) continue;
            tr.duration = std::max(0.f, json::Get<float>(t, "duration", 0.f));
            tr.canTransitionToSelf = json::Get<bool>(t, "canTransitionToSelf", false);
            ctrl->transitions.push_back(std::move(tr));
        }
    }
    return ctrl;
}

// A file that cannot be read gives null without a log line here, while malformed JSON is logged.
std::shared_ptr<AnimatorController> ResourceLoader<AnimatorController>::Load(const std::filesystem::path& file) {
    auto text = ReadFileText(file);
    if (!text) return nullptr;
    // No callback, no exceptions, comments allowed: a syntax error comes back as a discarded
    // value, which the next test catches.
    Json data = Json::parse(*text, nullptr, false, true);
    if (data.is_discarded()) {
        Log::ErrorF("Malformed animator controller: {}", file.string());
        return nullptr;
    }
    // Two stems strip the double extension: "hero.controller.json" becomes "hero.controller", then
    // "hero".
    return AnimatorController::FromJson(data, file.stem().stem().string());
}

}  // namespace eng
