#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace eng {
class Animator;
class AudioSource;
class Text;
}  // namespace eng

// The shouts of play: a word for each kill, the name of a new weapon, a cheer for a one-shot
// kill, a warning when the wall cracks, a cry when the player is hit and a killstreak cheer
// with a fanfare. Each kind writes its own text widget and fires its animation trigger.
class AnnouncementsController : public eng::Behaviour {
  public:
    static constexpr int kShoutKinds = 6;
    // The weapons' names by weapon number, shouted when one is taken up (the HUD shows them too).
    static constexpr std::array<const char*, 4> kWeaponNames = {"Pistol", "Assault Rifle",
                                                                "Shotgun", "Flamethrower"};

    // The own animators: one per shout widget, so that shouts of different kinds can show
    // together; a trigger is set on each animator that has it.
    std::vector<eng::Animator*> announceAnims;
    eng::AudioSource* announceSource = nullptr;  // own: the fanfare
    eng::Text* smallShoutText = nullptr;
    eng::Text* medShoutText = nullptr;
    eng::Text* bigShoutText = nullptr;
    eng::Text* dangerShoutText = nullptr;
    eng::Text* hurtShoutText = nullptr;
    eng::Text* streakShoutText = nullptr;

    std::vector<std::string> enemyKillStrings;
    std::vector<std::string> weaponTypeStrings;
    std::vector<std::string> oneShotStrings;
    std::vector<std::string> dangerStrings;
    std::vector<std::string> hurtStrings;
    std::vector<std::string> streakStrings;

    std::string smallShoutTriggerString = "smallShout";
    std::string medShoutTriggerString = "medShout";
    std::string bigShoutTriggerString = "bigShout";
    std::string dangerTriggerString = "dangerShout";
    std::string hurtTriggerString = "hurtShout";
    std::string streakTriggerString = "streakShout";

    AnnouncementsController();

    void AnnouncementEvent(int i);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Shout(eng::Text* widget, const std::string& text, const std::string& trigger);
    static const std::string& Pick(const std::vector<std::string>& texts);
};
