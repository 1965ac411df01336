/*
 * Answers button clicks with a sound and a short burst of a ring and sparks in the button's
 * colour. Connect hooks the engine's click callback, and AnswerClick hands the point and colour to
 * Play, which takes the next burst of a fixed pool. Update ages the live bursts and has Pose
 * derive their whole look from that age, until their time is up. The images are made once and
 * afterwards only shown and hidden; a negative age marks a free burst.
 */
#include "ui/TapBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "frame/Effects.h"
#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"
#include "ui/UIRootTwoD.h"

namespace {
constexpr float TWO_PI = 6.28318530718f;
constexpr eng::Vec4 GOLD{1.f, 0.82f, 0.3f, 1.f};

// Fast at first and slow at the end: t = 0.5 already gives 0.75.
float EaseOut(float t) { return 1.f - (1.f - t) * (1.f - t); }
}  // namespace

void TapBurst::Connect() { eng::Button::onAnyClick = &TapBurst::AnswerClick; }

void TapBurst::AnswerClick(eng::Button& button, const eng::PointerEventData& data) {
    if (SoundMgr* s = SoundMgr::Existing()) s->PlaySound(Sounds::BUTTON);
    Instance().Play(data.position, ColourOf(button));
}

// Uses the tint of the button's image, made opaque. Below half alpha the tint is hardly seen, so
// gold stands in. A tint of (1, 0.9, 0.2) is kept, as its smallest channel is 0.2, while (0.9,
// 0.9, 0.88) counts as near white.
eng::Vec4 TapBurst::ColourOf(const eng::Button& button) {
    const eng::UiImage* image = button.gameObject()->GetComponent<eng::UiImage>();
    if (!image || image->color.a < 0.5f) return GOLD;
    const eng::Vec4 c = image->color;
    // Near-white buttons (sprites tinted white) would give a burst that says nothing on a light panel.
    if (std::min({c.r, c.g, c.b}) > 0.85f) return GOLD;
    return {c.r, c.g, c.b, 1.f};
}

void TapBurst::Awake() {
    if (CheckDuplicate()) return;
    Build();
}

eng::UiImage* TapBurst::MakeImage(std::string_view name, float size) {
    eng::GameObject* go = eng::CreateGameObject(std::string(name), &transform());
    eng::RectData& r = go->transform().EnsureRect();
    // Anchored to the parent's (0, 0) corner, so that b.at serves directly as the anchored
    // position.
    r.anchorMin = r.anchorMax = eng::Vec2(0.f);
    r.sizeDelta = eng::Vec2(size);
    auto* image = go->AddComponent<eng::UiImage>();
    image->type = eng::ImageType::Rounded;
    image->radius = size;  // clamped to a circle
    // The bursts lie over the windows and would otherwise catch taps meant for the buttons below.
    image->raycastTarget = false;
    go->SetActive(false);
    return image;
}

void TapBurst::Build() {
    // Both Awake and Play come here; whichever is first builds the images.
    if (built_) return;
    built_ = true;
    // Its own canvas over the window panels, stretched across the root so a point maps straight in.
    UIRootTwoD& root = UIRootTwoD::EnsureRoot();
    transform().SetParent(&root.transform(), false);
    eng::RectData& r = transform().EnsureRect();
    r.anchorMin = eng::Vec2(0.f);
    r.anchorMax = eng::Vec2(1.f);
    r.sizeDelta = eng::Vec2(0.f);
    if (!gameObject()->GetComponent<eng::Canvas>()) {
        auto* canvas = gameObject()->AddComponent<eng::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = SORTING_ORDER;
    }
    for (Burst& b : bursts_) {
        b.ring = MakeImage("Ring", RING_FROM);
        b.ring->outlineWidth = RING_WIDTH;
        for (auto& s : b.sparks) s = MakeImage("Spark", SPARK_SIZE);
    }
}

void TapBurst::Play(eng::Vec2 screenPoint, eng::Vec4 colour) {
    Build();
    Burst& b = bursts_[next_];
    // Turns each burst of the pool by a further 0.37 radians (0, 0.37, 0.74), so that quick taps
    // do not give identical puffs.
    b.turn = static_cast<float>(next_) * 0.37f;
    // Wraps round the pool: when every burst is live, the next tap restarts the oldest one.
    next_ = (next_ + 1) % BURSTS;
    const eng::Canvas* canvas = gameObject()->GetComponent<eng::Canvas>();
    // Converts pixels to canvas units: x = 600 at a scale factor of 1.5 becomes 400. The lower
    // bound keeps a factor of 0 from dividing by zero.
    const float scale = canvas ? std::max(canvas->scaleFactor(), 0.0001f) : 1.f;
    b.at = screenPoint / scale;
    b.colour = colour;
    b.age = 0.f;
    // With reduced effects the ring stays hidden and the sparks alone answer the tap.
    if (b.ring) b.ring->gameObject()->SetActive(!Effects::Reduced());
    for (auto& s : b.sparks)
        if (s) s->gameObject()->SetActive(true);
    transform().SetAsLastSibling();  // windows opened since sit under it
    // Posed at once, or the images would show the place and size of their previous burst until the
    // next Update.
    Pose(b);
}

void TapBurst::Update() {
    // Unscaled, so bursts also run out while the game's time is slowed or stopped.
    const float dt = eng::Time::unscaledDeltaTime();
    for (Burst& b : bursts_) {
        if (b.age < 0.f) continue;
        b.age += dt;
        if (b.age < SECONDS) {
            Pose(b);
            continue;
        }
        b.age = -1.f;
        if (b.ring) b.ring->gameObject()->SetActive(false);
        for (auto& s : b.sparks)
            if (s) s->gameObject()->SetActive(false);
    }
}

void TapBurst::Pose(Burst& b) const {
    // Halfway, t = 0.5 gives out = 0.75 and fade = 0.5: the ring has made three quarters of its
    // growth, and its fill alpha is 0.55 * 0.25, about 0.14, while its outline is still at 0.5.
    const float t = std::clamp(b.age / SECONDS, 0.f, 1.f);
    const float out = EaseOut(t);
    const float fade = 1.f - t;
    if (eng::UiImage* ring = b.ring.Get()) {
        const float size = RING_FROM + (RING_TO - RING_FROM) * out;
        eng::RectData& r = ring->transform().EnsureRect();
        r.anchoredPosition = b.at;
        r.sizeDelta = eng::Vec2(size);
        ring->radius = size;
        // A bright centre that empties into a thin ring.
        const eng::Vec4 white{1.f, 1.f, 1.f, 0.f};
        // Blends from white to the burst's colour; both ends carry alpha 0 because the next line
        // sets the alpha.
        ring->color = white * (1.f - out) + eng::Vec4(b.colour.r, b.colour.g, b.colour.b, 0.f) * out;
        ring->color.a = 0.55f * fade * fade;
        ring->outlineColor = eng::Vec4(1.f, 1.f, 1.f, fade);
    }
    for (int i = 0; i < SPARKS; ++i) {
        eng::UiImage* spark = b.sparks[static_cast<std::size_t>(i)].Get();
        if (!spark) continue;
        const float angle = b.turn + TWO_PI * static_cast<float>(i) / SPARKS;
        // Alternate sparks fly shorter, so the puff reads as a cloud rather than a wheel.
        const float reach = SPARK_REACH * (i % 2 ? 0.65f : 1.f) * out;
        eng::RectData& r = spark->transform().EnsureRect();
        r.anchoredPosition = b.at + eng::Vec2(std::cos(angle), std::sin(angle)) * reach;
        // Shrinks to half size by the end of the burst.
        r.sizeDelta = eng::Vec2(SPARK_SIZE * (1.f - 0.5f * t));
        // Lifted towards white with a darker rim, so a spark reads over its own button too.
        const eng::Vec3 base(b.colour.r, b.colour.g, b.colour.b);
        // A channel of 0.2 is lifted to 0.2 + 0.8 * 0.45 = 0.56, while the rim darkens it to 0.11.
        const eng::Vec3 light = base + (eng::Vec3(1.f) - base) * 0.45f;
        spark->color = eng::Vec4(light, fade);
        spark->outlineWidth = 3.f;
        spark->outlineColor = eng::Vec4(base * 0.55f, fade);
    }
}

int TapBurst::LiveBursts() const {
    return static_cast<int>(std::count_if(bursts_.begin(), bursts_.end(), [](const Burst& b) { return b.age >= 0.f; }));
}

// Differs from LiveBursts under reduced effects, where a burst is live but its ring is hidden and
// not counted.
int TapBurst::LiveRings() const {
    return static_cast<int>(std::count_if(bursts_.begin(), bursts_.end(), [](const Burst& b) {
        return b.age >= 0.f && b.ring && b.ring->gameObject()->activeSelf();
    }));
}
