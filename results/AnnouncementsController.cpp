/*
 * Shows short texts when an announcement number arrives. AnnouncementEvent maps the number to a
 * widget, a text and an animator trigger, and Shout applies all three; the streak announcement
 * also plays a sound. The texts are picked at random from lists filled by the constructor, except
 * for the weapon name, which follows the weapon in use.
 */
#include "results/AnnouncementsController.h"

#include "core/GameEvents.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "player/ChangeWeaponManager.h"

// weaponTypeStrings is indexed with currentWeapon, so the order of kWeaponNames must match the
// weapon slots. The other lists can change length freely but must not become empty, since Pick
// takes an element without checking.
AnnouncementsController::AnnouncementsController()
    : enemyKillStrings{"Kill",    "Nice",  "Ace",    "Bodied", "Dealt With", "Dead",
                       "Buh-Bye", "Adios", "Smoked", "Dust",   "Wasted"},
      weaponTypeStrings(kWeaponNames.begin(), kWeaponNames.end()),
      oneShotStrings{"BOOM BABY!",      "BOOYAKASHA!",    "BOOMSHAKALAKA!",
                     "BOOYA!",          "YIPPEE KI YAY!", "EAT LEAD SUCKER!",
                     "BIG BADDA-BOOM!", "DAAAAAAAAMN!",   "DAMN SON!",
                     "GAWD-DAMN!",      "KABLAMMO!",      "BLAKOW!!",
                     "BA-BOOM!",        "HELL YEAH!",     "GET SOME!",
                     "HASTA LA VISTA!", "SUCK IT!",       "WHOA!",
                     "QUIB-QUIB BOOM!", "GNARLY!",        "DID YOU SEE THAT!?"},
      dangerStrings{"Caution", "Warning", "Danger"},
      hurtStrings{"Ouch!", "Oomph!", "Gaah!", "Dammit!", "Eurgh!", "Hnnghh!", "Argh!"},
      streakStrings{"KILLING MACHINE!",         "BORN TO KILL!",          "EXTREME!!!!",
                    "NATURAL BORN KILLER!",     "RUTHLESS!!!!",           "UNSTOPPABLE!",
                    "LIKE A TERMINATOR!",       "TAKING OUT THE TRASH!",  "TAKING NO PRISONERS!",
                    "QUIB THIS VIRUS!!!!",      "KILLING FRENZY!!!",      "YOU ARE ON FIRE!",
                    "YOU MAKE THIS LOOK EASY!", "YOU'RE A MACHINE!",      "VIRUS TERMINATOR!!!",
                    "IN THE KILLING ZONE!",     "DISHING OUT SOME PAIN!", "YOU ARE CRUSHING IT!",
                    "YOU'RE ON FIRE!!!!!"} {}

void AnnouncementsController::Awake() {
    // Cleared first so that a second run would not list an animator twice, which would set its
    // triggers twice.
    announceAnims.clear();
    for (const auto& component : gameObject().components())
        if (auto* animator = dynamic_cast<eng::Animator*>(component.get()))
            announceAnims.push_back(animator);
    announceSource = gameObject().GetComponent<eng::AudioSource>();
}

void AnnouncementsController::OnEnable() {
    GameEvents::OnMakeAnnouncement.Subscribe<&AnnouncementsController::AnnouncementEvent>(this);
}

void AnnouncementsController::OnDisable() {
    GameEvents::OnMakeAnnouncement.Unsubscribe<&AnnouncementsController::AnnouncementEvent>(this);
}

const std::string& AnnouncementsController::Pick(const std::vector<std::string>& texts) {
    // Relies on the integer Range leaving out its upper bound: the 3 danger texts give index 0, 1
    // or 2.
    return texts[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(texts.size())))];
}

void AnnouncementsController::AnnouncementEvent(int i) {
    switch (i) {
        case 0:
            Shout(smallShoutText, Pick(enemyKillStrings), smallShoutTriggerString);
            break;
        case 1: {
            const ChangeWeaponManager* changer = ChangeWeaponManager::_changeWeaponManager;
            // Without a manager the name of slot 0 is shown; an index outside the list shows
            // nothing, and no trigger is set.
            const int weapon = changer ? changer->currentWeapon : 0;
            if (weapon < 0 || weapon >= static_cast<int>(weaponTypeStrings.size())) return;
            Shout(medShoutText, weaponTypeStrings[static_cast<std::size_t>(weapon)],
                  medShoutTriggerString);
            break;
        }
        case 2:
            Shout(bigShoutText, Pick(oneShotStrings), bigShoutTriggerString);
            break;
        case 3:
            Shout(dangerShoutText, Pick(dangerStrings), dangerTriggerString);
            break;
        case 4:
            Shout(hurtShoutText, Pick(hurtStrings), hurtTriggerString);
            break;
        case 5:
            Shout(streakShoutText, Pick(streakStrings), streakTriggerString);
            if (announceSource) {
                // Stopped first so that a streak announced while the sound still runs starts it
                // from the beginning.
                announceSource->Stop();
                announceSource->Play();
            }
            break;
        default:
            break;
    }
}

void AnnouncementsController::Shout(eng::Text* widget, const std::string& text,
                                    const std::string& trigger) {
    if (widget) widget->SetText(text);
    // Each shout is offered to every animator, and only those whose controller has the trigger
    // react. This runs even without a widget, so a missing text does not hold back the animation.
    for (eng::Animator* animator : announceAnims)
        if (animator->controller && animator->controller->FindParameter(trigger) >= 0)
            animator->SetTrigger(trigger);
}
