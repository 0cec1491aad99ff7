#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace eng {
class Button;
class Selectable;
class Slider;
}  // namespace eng

// The autoplayer's fingers on the touch screen. Each control has its own finger, as on a phone,
// so that fire can be held while the aim slider is dragged. Touches wait in a small fixed queue
// and reach eng::UiInput when the next frame polls input, as the backend's touches do; whether a
// widget takes a touch is the widget's business, exactly as for a player.
class PlayerHands : public eng::InputSource {
  public:
    // The controls the fingers work (any may be missing from the scene): the gameplay
    // interface, and the screens around a game.
    struct Controls {
        eng::Button* fire = nullptr;
        eng::Slider* aim = nullptr;
        eng::Button* reload = nullptr;
        eng::Button* grenade = nullptr;
        eng::Button* pause = nullptr;
        eng::Button* resume = nullptr;      // the pause menu's resume
        eng::Button* quitGame = nullptr;    // the pause menu's quit game
        eng::Button* play = nullptr;        // the home screen's play
        eng::Button* playAgain = nullptr;   // the results screen's play again
        eng::Button* rewardBack = nullptr;  // the reward popup's OK
    };

    explicit PlayerHands(const Controls& controls) : controls_(controls) {}

    const Controls& controls() const { return controls_; }
    // Whether a player could use the control now: shown, interactable, and the front-most
    // thing under its middle (not behind a veil or a popup).
    static bool Usable(const eng::Selectable* control);

    // Puts a finger on the fire button and keeps it there until ReleaseFire.
    void PressFire();
    void ReleaseFire();
    bool holdingFire() const { return fireDown_; }
    // A finger goes down on the button and lifts again over it.
    void Tap(eng::Button* button);
    // Drags the aim finger to where the slider shows `value`: it goes down on the handle first
    // if it is lifted, then moves.
    void Aim(float value);
    void LiftAim();
    // Every finger lets go.
    void LiftAll();

    void PollInput(eng::Scene& scene) override;

  private:
    enum class Kind { Down, Move, Up };
    struct Touch {
        Kind kind = Kind::Down;
        std::int64_t finger = 0;
        eng::Vec2 pixel{};
    };

    void Queue(Kind kind, std::int64_t finger, eng::Vec2 pixel);

    Controls controls_;
    std::array<Touch, 16> queue_{};
    int queued_ = 0;
    bool fireDown_ = false;
    bool aimDown_ = false;
    eng::Vec2 firePixel_{};
    eng::Vec2 aimPixel_{};
};
