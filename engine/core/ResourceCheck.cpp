/*
 * Checks JSON resources for shape and number range and reports the first problem in each file as
 * text. CheckTree lists the files below a root, sorts them by path and lets up to four threads
 * read, parse and check them, each result going into the slot of its file. CheckDocument first
 * walks the whole document for number range and nesting depth, then hands it to the checker for
 * its kind. The checkers pass a Result upward, where an empty one means no problem, and carry a
 * growing path so that a message can say where it applies. Keys that no checker asks about are not
 * reported.
 */
#include "engine/core/ResourceCheck.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <thread>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"

namespace eng {
namespace {

using Kind = ResourceCheck::Kind;
using Field = ResourceCheck::Field;
// Bounds the absolute value of every number in a document, through the first pass in
// CheckDocument, and serves as the open upper end of ranges that start at zero.
constexpr double LIMIT = ResourceCheck::NUMBER_LIMIT;
// Both recursive walks, CheckNumbers and CheckNode, stop past this depth, so a deeply nested
// document gives a message instead of using up the stack.
constexpr int MAX_DEPTH = 64;

// The first problem found, with where it is (a JSON pointer into the file).
struct Problem {
    // Holds the finished message, with the position already appended by Fail; callers pass it on
    // unchanged.
    std::string what;
};
using Result = std::optional<Problem>;

// An empty path means the document's root, where no position is added. A deeper problem reads like
// "the clip is not an object at /states/0/clip".
Result Fail(const std::string& where, const std::string& what) {
    return Problem{where.empty() ? what : what + " at " + where};
}

// Each step down adds one "/" and a key or index, so from the empty root the key "children" and
// then index 2 give "/children/2".
std::string At(const std::string& where, const std::string& key) { return where + "/" + key; }
std::string At(const std::string& where, std::size_t index) { return where + "/" + std::to_string(index); }

// Every number in the value, finite and within [min, max].
Result CheckNumbers(const Json& j, const std::string& where, double min, double max, int depth = 0) {
    // The test comes before the type is looked at, so at depth 65 even a text or an empty list is
    // refused. The root counts as depth 0.
    if (depth > MAX_DEPTH) return Fail(where, "nesting too deep");
    if (j.is_number()) {
        const double v = j.get<double>();
        // NaN compares false with both bounds, so the range tests alone would let it through; the
        // finite test has to stay.
        if (!std::isfinite(v) || v < min || v > max)
            return Fail(where, fmt::format("number {} out of range [{}, {}]", j.dump(), min, max));
        return std::nullopt;
    }
    // Lists and objects hand the same bounds down to all they contain, which is how one range can
    // cover a whole vector or a nested settings object. Texts, booleans and nulls hold no number
    // and pass.
    if (j.is_array() || j.is_object()) {
        if (j.is_array()) {
            for (std::size_t i = 0; i < j.size(); ++i)
                if (Result r = CheckNumbers(j[i], At(where, i), min, max, depth + 1)) return r;
        } else {
            for (auto it = j.begin(); it != j.end(); ++it)
                if (Result r = CheckNumbers(it.value(), At(where, it.key()), min, max, depth + 1)) return r;
        }
    }
    return std::nullopt;
}

// Both size limits are inclusive: 3 and 4 accept a colour with or without a fourth component, 2
// and 2 accept exactly a pair. An empty list is turned away by the size test, as all_of alone
// would accept it.
bool NumberArray(const Json& j, std::size_t least, std::size_t most) {
    if (!j.is_array() || j.size() < least || j.size() > most) return false;
    return std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); });
}

// Accepts six or eight hex digits in either case, with or without a leading "#". For "#FF8800"
// start is 1 and n is 6, so it passes; "#F80" leaves n at 3 and fails.
bool HexColor(const std::string& s) {
    const std::size_t start = !s.empty() && s[0] == '#' ? 1 : 0;
    const std::size_t n = s.size() - start;
    if (n != 6 && n != 8) return false;
    // The cast matters because isxdigit is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    return std::all_of(s.begin() + static_cast<long>(start), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The phrases complete the sentence "... is not ..." in CheckField, so a new Kind needs a wording
// that fits there, as well as a case in HasKind.
const char* KindName(Kind k) {
    switch (k) {
        case Kind::Bool: return "a boolean";
        case Kind::Number: return "a number";
        case Kind::Integer: return "a whole number";
        case Kind::String: return "a text";
        case Kind::Vec2: return "two numbers";
        case Kind::Vec3: return "three numbers";
        case Kind::Color: return "a colour";
        case Kind::Object: return "an object";
        case Kind::Array: return "a list";
    }
    return "?";
}

// Judges the type only; ranges are left to CheckNumbers. A Kind without a case here ends at the
// final false, so its fields would be refused wherever they are present.
bool HasKind(const Json& j, Kind k) {
    switch (k) {
        case Kind::Bool: return j.is_boolean();
        case Kind::Number: return j.is_number();
        // A number written with a fraction part still counts when that part is zero: 3.0 passes
        // because floor gives 3.0 again, 3.5 does not.
        case Kind::Integer: return j.is_number_integer() || (j.is_number() && std::floor(j.get<double>()) == j.get<double>());
        case Kind::String: return j.is_string();
        // A single number is accepted in place of a vector, here and for Vec3, so "scale": 2 has
        // the right kind just as a list of three numbers does.
        case Kind::Vec2: return j.is_number() || NumberArray(j, 2, 2);
        case Kind::Vec3: return j.is_number() || NumberArray(j, 3, 3);
        // A colour is either hex text or a list of three or four numbers. The text form holds no
        // numbers, so the later 0 to 1 test has an effect only on the list form.
        case Kind::Color: return (j.is_string() && HexColor(j.get<std::string>())) || NumberArray(j, 3, 4);
        case Kind::Object: return j.is_object();
        case Kind::Array: return j.is_array();
    }
    return false;
}

// Looks at one key of an object. The kind is settled before the range, so a wrong type is reported
// as such and not as a number problem.
Result CheckField(const Json& obj, const Field& f, const std::string& where) {
    auto it = obj.find(f.key);
    // Fields are optional, and an explicit null counts as absent. A caller that needs a key must
    // test for it separately.
    if (it == obj.end() || it->is_null()) return std::nullopt;
    const std::string here = At(where, f.key);
    if (!HasKind(*it, f.kind)) return Fail(here, fmt::format("\"{}\" is not {}", f.key, KindName(f.kind)));
    // Colours are 0..1 components; their own bounds are narrower than the field's.
    if (f.kind == Kind::Color) return CheckNumbers(*it, here, 0.0, 1.0);
    // The bounds reach every number inside the value, at any level. For "startLifetime", an object
    // with 0 to 1000, a nested 1500 is refused although the field itself is not a number.
    return CheckNumbers(*it, here, f.min, f.max);
}

// Fields are tried in the order written and the first problem ends the search, so the list order
// decides which message a file with several problems gets.
Result CheckFields(const Json& obj, std::initializer_list<Field> fields, const std::string& where) {
    for (const Field& f : fields)
        if (Result r = CheckField(obj, f, where)) return r;
    return std::nullopt;
}

// A list whose every entry is an object.
Result ObjectList(const Json& obj, const char* key, const std::string& where, bool required = false) {
    // Unlike CheckField, this refuses an explicit null, since null is not a list. An empty list
    // passes, and an absent key passes unless it is required, so callers look the key up again
    // before they walk it.
    auto it = obj.find(key);
    if (it == obj.end()) return required ? Fail(where, fmt::format("\"{}\" is missing", key)) : std::nullopt;
    if (!it->is_array()) return Fail(At(where, key), fmt::format("\"{}\" is not a list", key));
    for (std::size_t i = 0; i < it->size(); ++i)
        if (!(*it)[i].is_object()) return Fail(At(At(where, key), i), "an entry is not an object");
    return std::nullopt;
}

// Asks whether the named resource can be resolved as the given kind; it does not open or check
// that resource. An absent, non-text or empty value counts as no reference, so the type of the
// field has to be checked elsewhere, as CheckNode does for "prefab" before it calls this.
Result Reference(const Json& obj, const char* key, ResourceKind kind, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
    if (!Resources::Resolve(it->get<std::string>(), kind))
        return Fail(At(where, key), fmt::format("\"{}\" names a missing file", it->get<std::string>()));
    return std::nullopt;
}

// ---- prefabs ----

Result CheckTransform(const Json& t, const std::string& where) {
    // A transform that is present must be an object, so null is refused here, whereas a null field
    // inside it passes.
    if (!t.is_object()) return Fail(where, "the transform is not an object");
    // Entries without bounds take the Field defaults of plus or minus NUMBER_LIMIT; the anchors
    // and the pivot are held to the much narrower range of -10 to 10.
    return CheckFields(t,
                       {{"position", Kind::Vec3},
                        {"euler", Kind::Vec3},
                        {"scale", Kind::Vec3},
                        {"anchorMin", Kind::Vec2, -10, 10},
                        {"anchorMax", Kind::Vec2, -10, 10},
                        {"anchor", Kind::Vec2, -10, 10},
                        {"pivot", Kind::Vec2, -10, 10},
                        {"anchoredPosition", Kind::Vec2},
                        {"size", Kind::Vec2},
                        {"rect", Kind::Bool}},
                       where);
}

// A component must name a type that the registry knows. The field table is a second, separate
// source: a registered type without a table entry has only its "enabled" field checked.
Result CheckComponent(const Json& c, const ResourceCheck::ComponentFields& components, const std::string& where) {
    auto type = c.find("type");
    if (type == c.end() || !type->is_string()) return Fail(where, "a component has no type");
    const std::string name = type->get<std::string>();
    if (!ComponentRegistry::Find(name)) return Fail(where, fmt::format("unknown component type \"{}\"", name));
    if (Result r = CheckFields(c, {{"enabled", Kind::Bool}}, where)) return r;
    if (auto it = components.find(name); it != components.end())
        for (const Field& f : it->second)
            if (Result r = CheckField(c, f, where)) return r;
    // References come after the field table, so a value of the wrong type is reported first when
    // the table lists that field. The other component types have no file reference checked here.
    if (name == "Animator") return Reference(c, "controller", ResourceKind::Controller, where);
    if (name == "MeshRenderer") return Reference(c, "material", ResourceKind::Material, where);
    return std::nullopt;
}

// Checks a node and then its children, depth first, so the first problem in document order of the
// children is the one reported. The same component table is passed down unchanged.
Result CheckNode(const Json& node, const ResourceCheck::ComponentFields& components, const std::string& where, int depth) {
    // Each child lies two JSON levels below its parent, one for the list and one for the object.
    // Under CheckDocument the number walk therefore meets its limit first: a node at depth 32 is
    // already at JSON depth 64.
    if (depth > MAX_DEPTH) return Fail(where, "nesting too deep");
    if (!node.is_object()) return Fail(where, "an object is not a JSON object");
    if (Result r = CheckFields(node, {{"name", Kind::String}, {"active", Kind::Bool}, {"tag", Kind::String}, {"prefab", Kind::String}},
                               where))
        return r;
    // A layer may be a name or a number, which no Kind expresses, so it is tested by hand. This is
    // stricter than Kind::Integer: 3 passes, but 3.0 and null do not.
    if (auto it = node.find("layer"); it != node.end() && !it->is_string() && !it->is_number_integer())
        return Fail(At(where, "layer"), "\"layer\" is neither a name nor a number");
    if (Result r = Reference(node, "prefab", ResourceKind::Prefab, where)) return r;
    if (auto it = node.find("transform"); it != node.end())
        if (Result r = CheckTransform(*it, At(where, "transform"))) return r;
    if (Result r = ObjectList(node, "components", where)) return r;
    // ObjectList has just shown that each entry is an object, which CheckComponent relies on when
    // it looks up "type".
    if (auto it = node.find("components"); it != node.end())
        for (std::size_t i = 0; i < it->size(); ++i)
            if (Result r = CheckComponent((*it)[i], components, At(At(where, "components"), i))) return r;
    if (Result r = ObjectList(node, "children", where)) return r;
    if (auto it = node.find("children"); it != node.end())
        for (std::size_t i = 0; i < it->size(); ++i)
            if (Result r = CheckNode((*it)[i], components, At(At(where, "children"), i), depth + 1)) return r;
    return std::nullopt;
}

// ---- animation ----

Result CheckClip(const Json& clip, const std::string& where) {
    // Serves both a clip file, where the path is empty, and a clip written inside a controller
    // state, where the path leads to that state. The object test is needed because neither caller
    // has made it.
    if (!clip.is_object()) return Fail(where, "the clip is not an object");
    if (Result r = CheckFields(clip, {{"loop", Kind::Bool}, {"length", Kind::Number, 0, LIMIT}}, where)) return r;
    if (Result r = ObjectList(clip, "curves", where)) return r;
    if (auto it = clip.find("curves"); it != clip.end()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& c = (*it)[i];
            const std::string here = At(At(where, "curves"), i);
            if (Result r = CheckFields(c, {{"path", Kind::String}, {"property", Kind::String}, {"interpolation", Kind::String}}, here))
                return r;
            auto keys = c.find("keys");
            // A curve needs at least one key, so a missing list, a non-list and an empty list all
            // give the same problem.
            if (keys == c.end() || !keys->is_array() || keys->empty()) return Fail(here, "a curve has no keys");
            for (std::size_t k = 0; k < keys->size(); ++k) {
                const Json& key = (*keys)[k];
                // A key has two accepted forms: a list such as [0.5, 1], where further elements
                // are ignored here, or an object with "time" and an optional "value". In both the
                // value may be a boolean instead of a number.
                const bool pair = key.is_array() && key.size() >= 2 && key[0].is_number() && (key[1].is_number() || key[1].is_boolean());
                const bool object = key.is_object() && key.contains("time") && key["time"].is_number() &&
                                    (!key.contains("value") || key["value"].is_number() || key["value"].is_boolean());
                if (!pair && !object) return Fail(At(At(here, "keys"), k), "a key is not a time and a value");
                // Reading the time is valid only after the form test above, which guarantees that
                // it exists and is a number. Times may not be negative; key order is not examined.
                // The value has only the document-wide bounds.
                if (Result r = CheckNumbers(pair ? key[0] : key["time"], At(At(here, "keys"), k), 0, LIMIT)) return r;
            }
        }
    }
    if (Result r = ObjectList(clip, "events", where)) return r;
    if (auto it = clip.find("events"); it != clip.end()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& e = (*it)[i];
            const std::string here = At(At(where, "events"), i);
            if (Result r = CheckFields(e, {{"time", Kind::Number, 0, LIMIT}, {"function", Kind::String}}, here)) return r;
            // CheckFields lets an absent key pass, so the need for a function name is enforced
            // here, and empty text counts as no name.
            if (!e.contains("function") || e["function"].get<std::string>().empty()) return Fail(here, "an event names no function");
        }
    }
    return std::nullopt;
}

// Works in dependency order: parameter and state names are collected first, because the default
// state, the transitions and their conditions are then looked up in them. A name may thus be used
// by a transition wherever it stands in the file.
Result CheckController(const Json& data) {
    if (!data.is_object()) return Fail("", "the controller is not an object");
    if (Result r = ObjectList(data, "parameters", "")) return r;
    std::vector<std::string> params, states;
    if (auto it = data.find("parameters"); it != data.end()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& p = (*it)[i];
            const std::string here = At("/parameters", i);
            if (!p.contains("name") || !p["name"].is_string()) return Fail(here, "a parameter has no name");
            if (!p.contains("type") || !p["type"].is_string()) return Fail(here, "a parameter has no type");
            // The name is stored as it is; a duplicate is not reported, and a lookup is satisfied
            // by either one.
            params.push_back(p["name"].get<std::string>());
        }
    }
    // States are the one list that must be present. This also makes the next line valid, since
    // indexing a const JSON object by a key it lacks is undefined.
    if (Result r = ObjectList(data, "states", "", true)) return r;
    const Json& list = data["states"];
    if (list.empty()) return Fail("/states", "the controller has no states");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& s = list[i];
        const std::string here = At("/states", i);
        if (!s.contains("name") || !s["name"].is_string()) return Fail(here, "a state has no name");
        states.push_back(s["name"].get<std::string>());
        if (Result r = CheckFields(s, {{"speed", Kind::Number, 0, LIMIT}, {"speedParameter", Kind::String}, {"loop", Kind::Bool}}, here))
            return r;
        // A clip may be left out or null, name a clip file, or be written in place. A name is only
        // resolved here, while an object goes through the same check as a clip file.
        if (auto c = s.find("clip"); c != s.end() && !c->is_null()) {
            if (c->is_string()) {
                if (Result r = Reference(s, "clip", ResourceKind::Clip, here)) return r;
            } else if (Result r = CheckClip(*c, At(here, "clip"))) {
                return r;
            }
        }
    }
    // Names are compared exactly, including case.
    auto known = [](const std::vector<std::string>& names, const std::string& n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    // The default state may be left out, but when the key is there it must name a listed state;
    // null is refused.
    if (auto d = data.find("defaultState"); d != data.end()) {
        if (!d->is_string() || !known(states, d->get<std::string>())) return Fail("/defaultState", "the default state is not a state");
    }
    if (Result r = ObjectList(data, "transitions", "")) return r;
    if (auto it = data.find("transitions"); it != data.end()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& t = (*it)[i];
            const std::string here = At("/transitions", i);
            if (Result r = CheckFields(t,
                                       {{"from", Kind::String},
                                        {"to", Kind::String},
                                        {"exitTime", Kind::Number, 0, LIMIT},
                                        {"duration", Kind::Number, 0, LIMIT},
                                        {"hasExitTime", Kind::Bool},
                                        {"canTransitionToSelf", Kind::Bool}},
                                       here))
                return r;
            // A transition without "from" is treated as starting at "Any", which needs no matching
            // state. Any other name has to be in the collected list.
            const std::string from = t.value("from", std::string("Any"));
            if (from != "Any" && !known(states, from)) return Fail(At(here, "from"), "a transition starts at no state");
            // There is no default for the target, and "Any" is accepted here only if a state has
            // that name.
            if (!t.contains("to") || !known(states, t["to"].get<std::string>())) return Fail(At(here, "to"), "a transition leads to no state");
            if (Result r = ObjectList(t, "conditions", here)) return r;
            if (auto cs = t.find("conditions"); cs != t.end()) {
                for (std::size_t k = 0; k < cs->size(); ++k) {
                    const Json& c = (*cs)[k];
                    const std::string at = At(At(here, "conditions"), k);
                    if (Result r = CheckFields(c, {{"parameter", Kind::String}, {"mode", Kind::String}}, at)) return r;
                    // The parameter has to be one declared in this controller. Its declared type
                    // is not compared with the mode or the threshold.
                    if (!c.contains("parameter") || !known(params, c["parameter"].get<std::string>()))
                        return Fail(at, "a condition names no parameter");
                    // The threshold is optional and may be a boolean as well as a number, which is
                    // why it is not listed as a Number field.
                    if (auto th = c.find("threshold"); th != c.end() && !th->is_number() && !th->is_boolean())
                        return Fail(At(at, "threshold"), "\"threshold\" is not a number");
                }
            }
        }
    }
    return std::nullopt;
}

bool EndsWith(const std::string& s, const std::string& end) {
    // The length test must come first: the sizes are unsigned, so subtracting a longer ending
    // would wrap around to a huge position.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The kinds checked, by how their file names end; the longest ending first.
const std::vector<std::string>& Kinds() {
    // The plain ".json" has to stay last, because CheckTree takes the first match and
    // "Box_Small.prefab.json" ends in ".json" too. Files with none of these endings are passed
    // over.
    static const std::vector<std::string> kinds{".prefab.json", ".controller.json", ".anim.json", ".json"};
    return kinds;
}

}  // namespace

const ResourceCheck::ComponentFields& ResourceCheck::EngineFields() {
    // Built once, on the first call, and then shared by reference. Each row gives key, kind and
    // optional bounds, both ends included. A key missing from this table is not checked when this
    // table is used, so a new component field needs a row to have its type and range tested.
    static const ComponentFields fields{
        {"Animator", {{"controller", Kind::String}, {"updateMode", Kind::String}, {"speed", Kind::Number, 0, LIMIT}}},
        {"BoxCollider", {{"size", Kind::Vec3, 0, LIMIT}, {"center", Kind::Vec3}, {"isTrigger", Kind::Bool}}},
        {"SphereCollider", {{"radius", Kind::Number, 0, LIMIT}, {"center", Kind::Vec3}, {"isTrigger", Kind::Bool}}},
        {"CapsuleCollider", {{"radius", Kind::Number, 0, LIMIT}, {"height", Kind::Number, 0, LIMIT}, {"center", Kind::Vec3}, {"isTrigger", Kind::Bool}}},
        {"Rigidbody", {{"isKinematic", Kind::Bool}, {"mass", Kind::Number, 0, LIMIT}}},
        {"Button", {{"pressedScale", Kind::Number, 0.01, 100}}},
        {"Camera",
         {{"fieldOfView", Kind::Number, 1, 179},
          {"near", Kind::Number, 1e-4, LIMIT},
          {"far", Kind::Number, 1e-3, LIMIT},
          {"orthographic", Kind::Bool},
          {"orthographicSize", Kind::Number, 1e-4, LIMIT},
          {"depth", Kind::Number},
          {"background", Kind::Color}}},
        {"Canvas",
         {{"renderMode", Kind::String},
          {"referenceResolution", Kind::Vec2, 1, LIMIT},
          {"matchWidthOrHeight", Kind::Number, 0, 1},
          {"overrideSorting", Kind::Bool},
          {"sortingOrder", Kind::Integer},
          {"sortingLayer", Kind::Integer},
          {"targetDisplay", Kind::Integer, 0, 8},
          {"planeDistance", Kind::Number},
          {"scaleFactor", Kind::Number, 1e-3, 1000}}},
        {"DirectionalLight",
         {{"intensity", Kind::Number, 0, 100},
          {"ambient", Kind::Number, 0, 100},
          {"horizon", Kind::Color},
          {"skyTop", Kind::Color},
          {"fogStart", Kind::Number},
          {"fogEnd", Kind::Number},
          {"shadowStrength", Kind::Number, 0, 1},
          {"shadowScale", Kind::Number, 0, LIMIT},
          {"skyFrom", Kind::Number},
          {"skyTo", Kind::Number}}},
        {"Image",
         {{"color", Kind::Color},
          {"raycastTarget", Kind::Bool},
          {"imageType", Kind::String},
          {"radius", Kind::Number, 0, LIMIT},
          {"outlineWidth", Kind::Number, 0, LIMIT},
          {"outlineColor", Kind::Color},
          {"shadowBlur", Kind::Number, 0, LIMIT},
          {"shadowOffset", Kind::Vec2},
          {"shadowColor", Kind::Color},
          {"alpha", Kind::Number, 0, 1},
          {"fillMethod", Kind::String},
          {"fillOrigin", Kind::String},
          {"fillAmount", Kind::Number, 0, 1}}},
        {"MeshRenderer", {{"mesh", Kind::String}, {"material", Kind::String}, {"color", Kind::Color}, {"castShadows", Kind::Bool}}},
        {"NavAgent",
         {{"speed", Kind::Number, 0, 1000},
          {"radius", Kind::Number, 0, 1000},
          {"updateRotation", Kind::Bool},
          {"isStopped", Kind::Bool},
          {"stoppingDistance", Kind::Number, 0, 1000},
          {"angularSpeed", Kind::Number, 0, LIMIT},
          {"avoidancePriority", Kind::Integer, 0, 1000}}},
        {"ParticleSystem",
         {{"duration", Kind::Number, 0, 1000},
          {"looping", Kind::Bool},
          {"playOnAwake", Kind::Bool},
          {"stopAction", Kind::String},
          {"startLifetime", Kind::Object, 0, 1000},
          {"startSpeed", Kind::Object},
          {"startSize", Kind::Object, 0, 1000},
          {"startColor", Kind::Color},
          {"gravityModifier", Kind::Number, -1000, 1000},
          {"maxParticles", Kind::Integer, 0, 10000},
          {"simulationSpace", Kind::String},
          {"emission", Kind::Object, 0, 10000},
          {"shape", Kind::Object},
          {"sizeOverLifetime", Kind::Array},
          {"colorOverLifetime", Kind::Array}}},
        {"Text",
         {{"text", Kind::String},
          {"fontSize", Kind::Number, 1, 1000},
          {"color", Kind::Color},
          {"wrap", Kind::Bool},
          {"richText", Kind::Bool},
          {"lineSpacing", Kind::Number, 0, 100},
          {"outlineWidth", Kind::Number, 0, 1000},
          {"outlineColor", Kind::Color},
          {"shadowOffset", Kind::Vec2},
          {"shadowColor", Kind::Color}}},
        {"TextMesh",
         {{"text", Kind::String},
          {"size", Kind::Number, 1, 1000},
          {"color", Kind::Color},
          {"faceCamera", Kind::Bool},
          {"outlineWidth", Kind::Number, 0, 1000},
          {"unitSize", Kind::Number, 1e-6, 1000},
          {"outlineColor", Kind::Color},
          {"align", Kind::String}}},
        {"Trail",
         {{"time", Kind::Number, 0, 1000},
          {"minVertexDistance", Kind::Number, 0, 1000},
          {"startWidth", Kind::Number, 0, 1000},
          {"endWidth", Kind::Number, 0, 1000},
          {"startColor", Kind::Color},
          {"endColor", Kind::Color},
          {"emitting", Kind::Bool}}},
        {"WorldBarRenderer",
         {{"fill", Kind::Number, 0, 1},
          {"size", Kind::Vec2, 0, LIMIT},
          {"fillColor", Kind::Color},
          {"backColor", Kind::Color},
          {"outlineWidth", Kind::Number, 0, 1000}}},
    };
    return fields;
}

std::string ResourceCheck::CheckDocument(const Json& data, const std::string& kind, const ComponentFields& components) {
    // Runs before the shape checks so that these work on a document whose depth and numbers are
    // already bounded. A narrower range for a field is applied later, on top of this one.
    if (Result r = CheckNumbers(data, "", -LIMIT, LIMIT)) return r->what;
    Result r;
    if (kind == ".prefab.json") r = CheckNode(data, components, "", 0);
    else if (kind == ".controller.json") r = CheckController(data);
    else if (kind == ".anim.json") r = CheckClip(data, "");
    else if (!data.is_object()) r = Fail("", "the file is not a JSON object");
    return r ? r->what : std::string();
}

std::vector<std::string> ResourceCheck::CheckTree(const std::filesystem::path& root, const ComponentFields& components) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> files;  // relative path, kind
    std::error_code ec;
    // Folders without permission are skipped. An error while stepping ends the walk, and the files
    // found up to then are still checked.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // The generic form uses "/" on every platform, so messages and the cache names made from
        // it look the same everywhere.
        const std::string rel = it->path().lexically_relative(root).generic_string();
        for (const std::string& k : Kinds())
            if (EndsWith(rel, k)) {
                files.emplace_back(rel, k);
                break;
            }
    }
    std::vector<std::string> problems;
    // A listing failure is added before the per-file problems and so comes first in the answer.
    if (ec) problems.push_back(fmt::format("{} cannot be listed ({})", root.string(), ec.message()));
    // Fixes the slot numbers in path order. The threads may finish in any order without changing
    // the order of the report.
    std::sort(files.begin(), files.end());
    // Reading and parsing is most of the cost: a few threads share it, each file's result in its slot.
    std::vector<std::shared_ptr<const JsonAsset>> loaded(files.size());
    // Both result lists have their full size before a thread starts. Each slot is written by the
    // one thread that took its file, so no lock is needed.
    std::vector<std::string> found(files.size());
    // Largest first, each thread taking the next file: one big file does not hold up the rest.
    std::vector<std::size_t> order(files.size());
    std::vector<std::uintmax_t> sizes(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        order[i] = i;
        std::error_code sizeError;
        // When the size cannot be read, file_size returns the largest possible value and the file
        // is simply taken early; the size decides nothing but the order.
        sizes[i] = fs::file_size(root / files[i].first, sizeError);
    }
    // Sorts indexes, not files, so the slots stay in path order. Sizes 10, 500 and 30 give the
    // order 1, 2, 0.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    std::atomic<std::size_t> next{0};
    auto check = [&] {
        // fetch_add hands each number to one thread only. A thread stops when its number is past
        // the end, so the counter may finish above the file count.
        for (std::size_t k; (k = next.fetch_add(1)) < order.size();) {
            const std::size_t i = order[k];
            const auto& [rel, kind] = files[i];
            if (auto text = ReadFileText(root / rel)) {
                // The arguments mean no callback, no exception on a syntax error and comments
                // allowed. Bad syntax gives a discarded value, which leaves the slot in loaded
                // empty.
                Json j = Json::parse(*text, nullptr, false, true);
                if (!j.is_discarded()) loaded[i] = std::make_shared<const JsonAsset>(std::move(j));
            }
            // An empty slot covers both a file that could not be read and one that did not parse.
            if (!loaded[i]) found[i] = rel + ": cannot be read as JSON";
            else if (std::string what = CheckDocument(loaded[i]->Data(), kind, components); !what.empty())
                found[i] = rel + ": " + what;
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // worker.
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread is itself a worker, through the direct call
    // that follows.
    for (std::size_t w = 1; w < workers; ++w) threads.emplace_back(check);
    check();
    // The threads use this function's local variables by reference, so they must all have ended
    // before the results are read or the function returns.
    for (std::thread& t : threads) t.join();
    // Cache entries are made here, on the calling thread, and only for prefabs without a problem.
    // The name drops the ending: "Prefab/Box/Box_Small.prefab.json" is kept as
    // "Prefab/Box/Box_Small". A problem in one file does not keep the other prefabs out of the
    // cache.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& [rel, kind] = files[i];
        if (!found[i].empty()) problems.push_back(std::move(found[i]));
        else if (kind == ".prefab.json")
            // Kept the way the game loads it, so the game's own load is a cache hit.
            Resources::Keep<JsonAsset>(rel.substr(0, rel.size() - kind.size()), ResourceKind::Prefab, loaded[i]);
    }
    return problems;
}

}  // namespace eng
