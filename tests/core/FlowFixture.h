#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "GameFixture.h"
#include "platform/audio/AudioMixer.h"
#include "platform/camera/Screen.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInput.h"
#include "results/GameOverScreen.h"

namespace testing_game {

// The real scene from its launch: taps on its buttons as a finger would make them, the real
// time of every menu, start and reset raise, and the steps of a whole run.
class FlowFixture : public GameFixture {
  protected:
    void SetUp() override {
        eng::AudioMixer::Reset();  // the mixer's levels at load are the channels' "on" levels
        eng::Random::InitState(1234);
        GameFixture::SetUp();
        menus.reserve(64);
        starts.reserve(64);
        resets.reserve(64);
        Listen(GameEvents::OnShowMainMenu, menus);
        Listen(GameEvents::OnStartGame, starts);
        Listen(GameEvents::OnResetEverything, resets);
    }

    static double Now() { return eng::Time::realtimeSinceStartup(); }

    // A press and release at the centre of the widget, in screen pixels.
    void Tap(const eng::Widget& widget) {
        const eng::Widget::Rect r = widget.WorldRect();
        const float k = eng::Canvas::UnitsPerPixel();
        const eng::Vec2 pixel{
            (r.x + r.width * 0.5f) / k,
            static_cast<float>(eng::Screen::height()) - (r.y + r.height * 0.5f) / k};
        refs.uiInput->PointerDown(eng::UiInput::kMousePointer, pixel);
        refs.uiInput->PointerUp(eng::UiInput::kMousePointer, pixel);
    }

    // Runs until the predicate holds, at most `seconds` of real time.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return backend.RunUntil(done, static_cast<std::int64_t>(seconds / kFrame) + 1);
    }

    void RunUntilMainMenu() {
        const std::size_t before = menus.size();
        ASSERT_TRUE(RunUntil([&] { return menus.size() > before; }, 30.0));
    }
    // From the launch to the main menu, then PLAY until the game is on.
    void PlayFromTheMenu() {
        if (menus.empty()) {
            ASSERT_NO_FATAL_FAILURE(RunUntilMainMenu());
        }
        Tap(*refs.playButton);
        ASSERT_TRUE(RunUntil([this] { return game->gameBeingPlayed; }, 10.0));
    }
    // Ends the game being played; a game of `seconds` earns a reward from 50 s on.
    void LoseTheGame(float seconds = 20.0f) {
        game->timeSurvived = seconds;
        game->GameOver();
        ASSERT_NO_FATAL_FAILURE(RunUntilResults());
    }
    bool ChoicesOffered() const {
        return refs.playAgainButton->IsInteractable() && refs.exitButton->IsInteractable() &&
               screen().gameOverCanvas->enabled();
    }
    void RunUntilChoices() {
        ASSERT_TRUE(RunUntil([this] { return ChoicesOffered(); }, 15.0));
    }

    GameOverScreen& screen() const { return *GameOverScreen::_gameOverScreen; }

    std::vector<double> menus, starts, resets;  // real times of the raises

  private:
    void Listen(eng::Event<>& event, std::vector<double>& times) {
        hooks_.push_back(std::make_unique<Hook<>>(event, &times, [](void* list) {
            static_cast<std::vector<double>*>(list)->push_back(Now());
        }));
    }
    std::vector<std::unique_ptr<HookBase>> hooks_;
};

}  // namespace testing_game
