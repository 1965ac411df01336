/*
 * Sends an animation event's text to the handler it names; text that matches none is ignored, and
 * BubbleFinish acts on its own object instead of calling subscribers.
 */
#include "frame/sound/AnimEventMgr.h"

#include "engine/core/GameObject.h"

void AnimEventMgr::OnAnimationEvent(std::string_view function) {
    if (function == "DrinkFinish") DrinkFinish();
    else if (function == "HandRecycle") HandRecycle();
    else if (function == "DarkDown") DarkDown();
    else if (function == "DarkOver") DarkOver();
    else if (function == "CreateArrow") CreateArrow();
    else if (function == "AnimAtk") AnimAtk();
    else if (function == "BubbleFinish") BubbleFinish();
}

void AnimEventMgr::BubbleFinish() { gameObject()->SetActive(false); }
