/*
 * Tests how enemies crack the wall open and get out through it, in the scene that
 * EnemySceneFixture sets up. WallCrackTest puts attackers straight at the wall and fires their
 * blows by hand, then compares the manager's crack count with the sprites, lights and mask that
 * show it. EscapeTest starts from a fully open wall and lets an attacker walk up to it. BreachLog
 * listens to the game's events meanwhile, so it must be created before the action it is to record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EnemySceneFixture.h"
#include "core/CachedStrings.h"
#include "enemies/EnemyAudioController.h"
#include "enemies/WallCrackSpriteController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// The events are given this object's address and static functions that cast it back, so the log
// has to stay in place while it listens.
struct BreachLog {
    int escapes = 0;
    std::vector<int> shouts;
    static void Escaped(void* self) { ++static_cast<BreachLog*>(self)->escapes; }
    static void Shout(void* self, int kind) {
        static_cast<BreachLog*>(self)->shouts.push_back(kind);
    }
    BreachLog() {
        GameEvents::OnEnemyEscaped.Subscribe(this, &Escaped);
        GameEvents::OnMakeAnnouncement.Subscribe(this, &Shout);
    }
    // Removes the same address and function pairs that were added. A subscription left behind
    // would call into a dead stack object once a later test raises the event.
    ~BreachLog() {
        GameEvents::OnEnemyEscaped.Unsubscribe(this, &Escaped);
        GameEvents::OnMakeAnnouncement.Unsubscribe(this, &Shout);
    }
};

class WallCrackTest : public EnemySceneFixture {
  protected:
    void SetUp() override {
        EnemySceneFixture::SetUp();
        wall = refs.wallCrack;
        ASSERT_NE(wall, nullptr);
        gm->gameBeingPlayed = true;  // the cooldown runs only during a game
        gm->enemiesCap = 10;
    }

    // A wall attacker at the wall, as if it had walked there.
    Enemy& AttackerAtTheWall() {
        // Setting the flag skips the walk; the blow itself still has to be fired through
        // TriggerWallCrack.
        Enemy& e = SpawnUsd();
        e.reachedTarget = true;
        return e;
    }

    static bool SaidAttack(Enemy& e) {
        const eng::AudioSource* voice = e._enemyAudio->enemyVocalsSource;
        return voice->isPlaying() && voice->clip && voice->clip->name() == "sfx.enemy.attack";
    }

    // Stage 0 is the closed wall, 3 the fully open one. The cracks replace each other instead of
    // piling up: at stage 2 only crackSprites[1] is on, and at stage 0 no index equals stage - 1,
    // so all are off.
    void ExpectStage(int stage) {
        EXPECT_EQ(gm->wallCrackStatus, stage);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(wall->crackSprites[i]->enabled, i == stage - 1) << "crack " << i + 1;
        // The outside view stays on from the second crack, while the lights and the mask below
        // belong to one stage each.
        EXPECT_EQ(wall->outsideView->enabled, stage >= 2);
        for (const eng::Light2D* light : wall->medCrackLight) EXPECT_EQ(light->enabled, stage == 2);
        EXPECT_EQ(wall->fullCrackLight->enabled, stage == 3);
        EXPECT_EQ(wall->escapeSpriteMask->enabled, stage == 3);
    }

    WallCrackSpriteController* wall = nullptr;
};

// The cracks come at 0 s, 3.1 s and 6.2 s, with a refused blow at 1.0 s. Each blow takes a fresh
// attacker, because the one before it is already being reset.
TEST_F(WallCrackTest, ThreeCracksNeedThreeBlowsAtLeastThreeSecondsApart) {
    BreachLog log;
    ExpectStage(0);
    Enemy& first = AttackerAtTheWall();
    first._enemyAnims->TriggerWallCrack();
    ExpectStage(1);
    EXPECT_EQ(log.shouts, std::vector<int>{3});
    EXPECT_TRUE(first.beingReset);  // burst against the wall

    backend.RunSeconds(1.0);
    Enemy& during = AttackerAtTheWall();
    during._enemyAnims->TriggerWallCrack();  // in the cooldown: bursts, no crack, no shout
    ExpectStage(1);
    EXPECT_EQ(log.shouts.size(), 1u);
    EXPECT_TRUE(during.beingReset);
    EXPECT_TRUE(SaidAttack(during));

    // Now 3.1 s after the first crack but only 2.1 s after the refused blow, so a blow that makes
    // no crack must not restart the cooldown.
    backend.RunSeconds(2.1);
    AttackerAtTheWall()._enemyAnims->TriggerWallCrack();
    ExpectStage(2);
    backend.RunSeconds(3.1);
    AttackerAtTheWall()._enemyAnims->TriggerWallCrack();
    ExpectStage(3);
    EXPECT_EQ(log.shouts, (std::vector<int>{3, 3, 3}));
    // The kills of the wall: none; bursting against it pays nothing.
    EXPECT_EQ(gm->enemiesKilled, 0);

    // The cooldown is over again, so the missing attack sound is due to the open wall.
    backend.RunSeconds(3.1);
    Enemy& late = AttackerAtTheWall();
    late._enemyAnims->TriggerWallCrack();  // already fully open: bursts silently
    ExpectStage(3);
    EXPECT_TRUE(late.beingReset);
    EXPECT_FALSE(SaidAttack(late));
}

TEST_F(WallCrackTest, ResetClosesTheWall) {
    // The events open the wall's look and the line after sets the manager's count; the reset has
    // to undo both.
    for (int i = 1; i <= 3; ++i) GameEvents::DamageWall(i);
    gm->wallCrackStatus = 3;
    GameEvents::ResetTheGame();
    ExpectStage(0);
}

class EscapeTest : public WallCrackTest {
  protected:
    // Opens the wall and lets the next wall attacker walk to it.
    Enemy& WalkToTheOpenWall() {
        for (int i = 1; i <= 3; ++i) GameEvents::DamageWall(i);
        gm->wallCrackStatus = 3;
        Enemy& e = SpawnUsd();
        // A fatal assertion cannot be used in a function that returns a value, hence EXPECT.
        EXPECT_TRUE(WalkToTarget(e));
        backend.RunFrames(1);
        return e;
    }
};

TEST_F(EscapeTest, TheNextAttackerAfterTheThirdCrackEscapesAndTheGameIsLost) {
    BreachLog log;
    Enemy& e = WalkToTheOpenWall();
    EXPECT_TRUE(e._enemyAnims->anims->GetBool("escape"));
    EXPECT_FALSE(e._enemyAnims->anims->GetBool("isAttacking"));
    ASSERT_TRUE(backend.RunUntil([&] { return log.escapes > 0; }, 5 * 60));
    EXPECT_EQ(log.escapes, 1);
    EXPECT_EQ(gm->failReasonString, CachedStrings::containmentBreach);
    // Comparing with the constant alone would pass whatever text it held, so the literal pins the
    // wording too.
    EXPECT_EQ(gm->failReasonString, "An entity escaped into the wild");
    EXPECT_FALSE(gm->gameBeingPlayed);
    // Through the hole it is drawn only inside the hole's mask.
    EXPECT_TRUE(e.gameObject().FindChild("Masked")->activeSelf());
    EXPECT_FALSE(e.gameObject().FindChild("Normal")->activeSelf());
}

TEST_F(EscapeTest, NoBreachWhileAGrenadeIsThrown) {
    BreachLog log;
    Enemy& e = WalkToTheOpenWall();
    ASSERT_TRUE(e._enemyAnims->anims->GetBool("escape"));
    // Set once the escape is under way, so this checks that the breach is held back, not that the
    // escape never starts.
    gm->throwingGrenade = true;
    backend.RunSeconds(3.0);
    EXPECT_EQ(log.escapes, 0);
    EXPECT_TRUE(gm->gameBeingPlayed);
    EXPECT_TRUE(gm->failReasonString.empty());
}

TEST_F(EscapeTest, AnEscaperHitResumesEscapingAfterTheStun) {
    Enemy& e = WalkToTheOpenWall();
    Hit(e, 20, 1);
    EXPECT_FALSE(e._enemyAnims->anims->GetBool("escape"));
    // After the stun the enemy must go back to escaping and not fall into the wall attack.
    backend.RunSeconds(2.1);
    EXPECT_TRUE(e._enemyAnims->anims->GetBool("escape"));
    EXPECT_FALSE(e._enemyAnims->anims->GetBool("isAttacking"));
}

}  // namespace
