// The third answer to a button tap, beside its pop and click: a ring of light and a puff of sparks.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "frame/SingletonMonoBehavior.h"

namespace eng {
class Button;
class UiImage;
struct PointerEventData;
}  // namespace eng

class TapBurst : public SingletonMonoBehavior<TapBurst> {
public:
    static constexpr std::string_view CLASS_NAME = "TapBurst";
    static constexpr int BURSTS = 4;  // taps in flight at once; a fifth reuses the oldest
    static constexpr int SPARKS = 8;
    static constexpr float SECONDS = 0.32f;       // unscaled, so a paused game still answers
    static constexpr float RING_FROM = 40.f;      // canvas units across
    static constexpr float RING_TO = 170.f;
    static constexpr float RING_WIDTH = 8.f;
    static constexpr float SPARK_SIZE = 20.f;
    static constexpr float SPARK_REACH = 130.f;
    static constexpr int SORTING_ORDER = 40;      // above every window canvas

    // Wires every button's click to its sound and this burst; once at program start.
    static void Connect();
    // The answer one click gets: the click sound, then the burst at the finger.
    static void AnswerClick(eng::Button& button, const eng::PointerEventData& data);

    void Awake() override;
    void Update() override;

    // A burst at a screen point (pixels, origin bottom-left); the ring stays off while effects are reduced.
    void Play(eng::Vec2 screenPoint, eng::Vec4 colour);
    // The burst's colour for a button: its own image's, or a warm gold when that is white or clear.
    static eng::Vec4 ColourOf(const eng::Button& button);

    int LiveBursts() const;
    int LiveRings() const;

private:
    struct Burst {
        eng::Ref<eng::UiImage> ring;
        std::array<eng::Ref<eng::UiImage>, SPARKS> sparks;
        eng::Vec2 at{0.f};
        eng::Vec4 colour{1.f};
        float age = -1.f;  // < 0: idle
        float turn = 0.f;  // each burst's sparks start at another angle
    };
    void Build();
    void Pose(Burst& b) const;
    eng::UiImage* MakeImage(std::string_view name, float size);

    std::array<Burst, BURSTS> bursts_{};
    int next_ = 0;
    bool built_ = false;
};
