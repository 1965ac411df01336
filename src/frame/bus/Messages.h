// One struct per message kind, its payload by name in wire order (`Fields()`); sent with
// `Send::Post(msg::X{...})`, heard with `Send::Subscribe<msg::X>(handler)` (frame/bus/TypedBus.h).
// The payload types of the layers above are declared here by name only; a subscriber sees them whole.
#pragma once

#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "frame/bus/SendType.h"

// An opaque declaration with a fixed underlying type makes the enum a complete type, so the
// structs below can hold it by value and zero it with `{}` without seeing its enumerators. The
// full definition must also say `: int`, or a file that sees both will not compile.
enum class ProductType : int;
enum class DarkType : int;
enum class CurrencyType : int;
enum class SkillType : int;
enum class GuideType : int;
enum class GuideState : int;
enum class TaskType : int;
enum class ShopItemState : int;
enum class ADType : int;
// Only pointers to it are held here, so the name is enough. Posting or subscribing to
// CheckEnemyTarget needs the whole class, because MsgValue tests whether it derives from
// eng::Object.
class EnemyProxy;

namespace msg {

// Kinds with an empty payload.
struct TimeUpdate { static constexpr SendType KIND = SendType::TimeUpdate; };
// Without a Fields() member, FieldsOf falls back to an empty tuple: the payload goes out with size
// 0, and a handler may take no argument.
struct GoldChange { static constexpr SendType KIND = SendType::GoldChange; };
struct LangChange { static constexpr SendType KIND = SendType::LangChange; };
struct StartBattle { static constexpr SendType KIND = SendType::StartBattle; };
struct SaveGame { static constexpr SendType KIND = SendType::SaveGame; };
struct OffsetGoldChange { static constexpr SendType KIND = SendType::OffsetGoldChange; };
struct DiamondChange { static constexpr SendType KIND = SendType::DiamondChange; };
struct CollectCoin { static constexpr SendType KIND = SendType::CollectCoin; };
struct ExitBattle { static constexpr SendType KIND = SendType::ExitBattle; };
struct NextLevel { static constexpr SendType KIND = SendType::NextLevel; };
struct RestartLevel { static constexpr SendType KIND = SendType::RestartLevel; };
struct SetNewLevel { static constexpr SendType KIND = SendType::SetNewLevel; };
struct EnterCastle { static constexpr SendType KIND = SendType::EnterCastle; };
struct EnableCameraCtrl { static constexpr SendType KIND = SendType::EnableCameraCtrl; };
struct ShowLevelInit { static constexpr SendType KIND = SendType::ShowLevelInit; };
struct CameraToLastLockFloor { static constexpr SendType KIND = SendType::CameraToLastLockFloor; };
struct CameraToBattle { static constexpr SendType KIND = SendType::CameraToBattle; };
struct CameraClosetChange { static constexpr SendType KIND = SendType::CameraClosetChange; };
struct CheckShoot { static constexpr SendType KIND = SendType::CheckShoot; };
struct Revive { static constexpr SendType KIND = SendType::Revive; };
struct CameraToMain { static constexpr SendType KIND = SendType::CameraToMain; };
struct ExitCastle { static constexpr SendType KIND = SendType::ExitCastle; };
struct CheckUnlockBuild { static constexpr SendType KIND = SendType::CheckUnlockBuild; };
struct ShowGameWin { static constexpr SendType KIND = SendType::ShowGameWin; };
struct ShowDamage { static constexpr SendType KIND = SendType::ShowDamage; };
struct InitBoxFinish { static constexpr SendType KIND = SendType::InitBoxFinish; };
struct CheckSkillUnlock { static constexpr SendType KIND = SendType::CheckSkillUnlock; };
struct BattleToCastle { static constexpr SendType KIND = SendType::BattleToCastle; };
struct EnterGame { static constexpr SendType KIND = SendType::EnterGame; };
struct ShowNoSpaceTip { static constexpr SendType KIND = SendType::ShowNoSpaceTip; };
struct RefreshEnemyEnter { static constexpr SendType KIND = SendType::RefreshEnemyEnter; };

// Kinds with a payload.
struct LoadingProgress {
    // BusMessage requires both this constant and an aggregate type, so giving a message struct a
    // constructor or a private data member would stop Post and Subscribe from accepting it.
    static constexpr SendType KIND = SendType::LoadingProgress;
    float progress = 0.f;  // 0-1
    // ToPayload and FromPayload both walk this tuple, so a member's place in it is its payload
    // position. A member left out is not sent, and the handler sees its default instead.
    static constexpr auto Fields() { return std::tuple{&LoadingProgress::progress}; }
};
struct GradeChange {
    static constexpr SendType KIND = SendType::GradeChange;
    int change = 0;
    int grade = 0;
    // GradeChange{1, 5} packs as Int 1 at position 0 and Int 5 at position 1. Typed handlers
    // follow any reordering here, but code reading the raw payload with GetInt(1) does not.
    static constexpr auto Fields() { return std::tuple{&GradeChange::change, &GradeChange::grade}; }
};
struct ExpChange {
    static constexpr SendType KIND = SendType::ExpChange;
    int change = 0;
    int expInGrade = 0;
    int expForNextGrade = 0;
    static constexpr auto Fields() {
        // All three are ints, so a wrong order in a hand-built payload passes the kind check and
        // shows up only as wrong numbers.
        return std::tuple{&ExpChange::change, &ExpChange::expInGrade, &ExpChange::expForNextGrade};
    }
};
struct ScoreChange {
    static constexpr SendType KIND = SendType::ScoreChange;
    int change = 0;
    int score = 0;
    static constexpr auto Fields() { return std::tuple{&ScoreChange::change, &ScoreChange::score}; }
};
struct SignDayChange {
    static constexpr SendType KIND = SendType::SignDayChange;
    int signedDays = 0;
    static constexpr auto Fields() { return std::tuple{&SignDayChange::signedDays}; }
};
struct TryUnLockItem {
    static constexpr SendType KIND = SendType::TryUnLockItem;
    int itemId = 0;
    static constexpr auto Fields() { return std::tuple{&TryUnLockItem::itemId}; }
};
struct UnLockItemSuccess {
    static constexpr SendType KIND = SendType::UnLockItemSuccess;
    // `{}` gives the value 0, which is also what a failed enum read returns, so a handler cannot
    // tell the two apart.
    ShopItemState state{};
    static constexpr auto Fields() { return std::tuple{&UnLockItemSuccess::state}; }
};
struct UseItemChange {
    static constexpr SendType KIND = SendType::UseItemChange;
    int itemId = 0;
    static constexpr auto Fields() { return std::tuple{&UseItemChange::itemId}; }
};
struct TaskComplete {
    static constexpr SendType KIND = SendType::TaskComplete;
    int taskId = 0;
    static constexpr auto Fields() { return std::tuple{&TaskComplete::taskId}; }
};
struct TaskValueChange {
    static constexpr SendType KIND = SendType::TaskValueChange;
    TaskType type{};
    static constexpr auto Fields() { return std::tuple{&TaskValueChange::type}; }
};
struct UseAD {
    static constexpr SendType KIND = SendType::UseAD;
    bool inUse = false;
    ADType type{};
    // The flag must be packed as a real bool: AsBool accepts no other kind, so a raw payload with
    // int 1 at position 0 logs an error and reads as false.
    static constexpr auto Fields() { return std::tuple{&UseAD::inUse, &UseAD::type}; }
};
struct RefreshADCount {
    static constexpr SendType KIND = SendType::RefreshADCount;
    ADType type{};
    float secondsLeft = 0.f;
    // The type comes first here but second in UseAD. The seconds may arrive as an int, since
    // AsFloat converts it: 30 reads as 30.f.
    static constexpr auto Fields() { return std::tuple{&RefreshADCount::type, &RefreshADCount::secondsLeft}; }
};
struct NextGuide {
    static constexpr SendType KIND = SendType::NextGuide;
    GuideType guide{};
    static constexpr auto Fields() { return std::tuple{&NextGuide::guide}; }
};
struct SetGuide {
    static constexpr SendType KIND = SendType::SetGuide;
    GuideType guide{};
    GuideState state{};
    // Enum reads check that the value is an enum or an int, not which enum it is, so swapping
    // these two in a raw payload would go unnoticed.
    static constexpr auto Fields() { return std::tuple{&SetGuide::guide, &SetGuide::state}; }
};
struct FloorUnlock {
    static constexpr SendType KIND = SendType::FloorUnlock;
    int facility = 0;
    static constexpr auto Fields() { return std::tuple{&FloorUnlock::facility}; }
};
struct ShowFlyCoin {
    static constexpr SendType KIND = SendType::ShowFlyCoin;
    CurrencyType currency{};
    eng::Vec3 from{0.f};
    int count = 0;
    bool fromWorld = false;  // `from` is a world position, not a point on the window
    static constexpr auto Fields() {
        // Positions 0 to 3 carry an enum, a vector, an int and a bool. The vector's three floats
        // are copied into the value, so nothing here points back at the sender.
        return std::tuple{&ShowFlyCoin::currency, &ShowFlyCoin::from, &ShowFlyCoin::count, &ShowFlyCoin::fromWorld};
    }
};
struct CameraToIdle {
    static constexpr SendType KIND = SendType::CameraToIdle;
    bool fromMain = false;
    static constexpr auto Fields() { return std::tuple{&CameraToIdle::fromMain}; }
};
struct EnableDark {
    static constexpr SendType KIND = SendType::EnableDark;
    DarkType kind{};
    bool goingDark = false;
    static constexpr auto Fields() { return std::tuple{&EnableDark::kind, &EnableDark::goingDark}; }
};
struct UseSkill {
    static constexpr SendType KIND = SendType::UseSkill;
    SkillType skill{};
    static constexpr auto Fields() { return std::tuple{&UseSkill::skill}; }
};
struct RefreshSkillUI {
    static constexpr SendType KIND = SendType::RefreshSkillUI;
    SkillType skill{};
    static constexpr auto Fields() { return std::tuple{&RefreshSkillUI::skill}; }
};
struct SkillTakeColor {
    static constexpr SendType KIND = SendType::SkillTakeColor;
    // Declared as int, so it is read with GetInt, which takes an enum value as well as a number; a
    // typed handler has to cast it back to ProductType.
    int color = 0;  // a ProductType value
    int arrows = 0;
    int slot = 0;
    static constexpr auto Fields() {
        // The order differs from SetArcheryColor, which puts the slot first. Both are three ints,
        // so a payload {2, 10, 0}, meaning color 2, arrows 10, slot 0 here, would read there as
        // slot 2, color 10, arrows 0 without an error.
        return std::tuple{&SkillTakeColor::color, &SkillTakeColor::arrows, &SkillTakeColor::slot};
    }
};
struct RefreshProductCount {
    static constexpr SendType KIND = SendType::RefreshProductCount;
    bool flag = false;  // always false
    // The flag still takes position 0, so the payload has size 1, and a raw reader calling
    // GetBool(0) relies on it being there.
    static constexpr auto Fields() { return std::tuple{&RefreshProductCount::flag}; }
};
struct SetArcheryColor {
    static constexpr SendType KIND = SendType::SetArcheryColor;
    int slot = 0;
    int color = 0;  // a ProductType value
    int arrows = 0;
    static constexpr auto Fields() {
        return std::tuple{&SetArcheryColor::slot, &SetArcheryColor::color, &SetArcheryColor::arrows};
    }
};
struct StartShoot {
    static constexpr SendType KIND = SendType::StartShoot;
    int slot = 0;
    static constexpr auto Fields() { return std::tuple{&StartShoot::slot}; }
};
struct MinusHP {
    static constexpr SendType KIND = SendType::MinusHP;
    int damage = 0;
    static constexpr auto Fields() { return std::tuple{&MinusHP::damage}; }
};
struct StopAllEnemy {
    static constexpr SendType KIND = SendType::StopAllEnemy;
    bool stop = false;
    static constexpr auto Fields() { return std::tuple{&StopAllEnemy::stop}; }
};
struct BackColor {
    static constexpr SendType KIND = SendType::BackColor;
    // Pack stores the vector's address, not its elements, so a handler that needs the colors later
    // must copy them. A null pointer packs as an empty value, which logs an error on reading and
    // comes back as null.
    const std::vector<ProductType>* colors = nullptr;  // the sender's, read during the dispatch
    // The element type has to match exactly: a raw reader asking for GetList<int> gets null, and
    // that mismatch logs nothing.
    static constexpr auto Fields() { return std::tuple{&BackColor::colors}; }
};
struct UnlockVacancies {
    static constexpr SendType KIND = SendType::UnlockVacancies;
    int slot = 0;
    static constexpr auto Fields() { return std::tuple{&UnlockVacancies::slot}; }
};
struct SkillMinusCount {
    static constexpr SendType KIND = SendType::SkillMinusCount;
    int count = 0;
    static constexpr auto Fields() { return std::tuple{&SkillMinusCount::count}; }
};
struct ShootToList {
    static constexpr SendType KIND = SendType::ShootToList;
    int slot = 0;
    // Both the list and the enemies it points to are borrowed; copying the vector keeps the
    // pointers but does not keep the enemies alive.
    const std::vector<EnemyProxy*>* targets = nullptr;  // the sender's, read during the dispatch
    int color = 0;
    // The list sits at position 1, between the two ints, so slot and color are read from 0 and 2.
    static constexpr auto Fields() { return std::tuple{&ShootToList::slot, &ShootToList::targets, &ShootToList::color}; }
};
struct CheckEnemyTarget {
    static constexpr SendType KIND = SendType::CheckEnemyTarget;
    // Unlike a null list, a null object keeps its Object kind, so it reaches the handler as null
    // with no error logged.
    EnemyProxy* enemy = nullptr;
    static constexpr auto Fields() { return std::tuple{&CheckEnemyTarget::enemy}; }
};
struct RemoveColor {
    static constexpr SendType KIND = SendType::RemoveColor;
    int color = 0;
    int count = 0;
    static constexpr auto Fields() { return std::tuple{&RemoveColor::color, &RemoveColor::count}; }
};
// It has the same single field as NextGuide, so KIND alone decides which handlers receive it.
struct UseGuide {
    static constexpr SendType KIND = SendType::UseGuide;
    GuideType guide{};
    static constexpr auto Fields() { return std::tuple{&UseGuide::guide}; }
};

}  // namespace msg
