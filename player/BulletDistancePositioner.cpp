/*
 * Moves its object to the right edge of the camera's view whenever gameplay begins, while keeping
 * the height it had on waking.
 */
#include "player/BulletDistancePositioner.h"

#include "core/GameEvents.h"
#include "core/GlobalData.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"

void BulletDistancePositioner::Awake() {
    goTransform = &transform();
    posDefault = goTransform->position();
}

void BulletDistancePositioner::OnEnable() {
    GameEvents::OnBeginGameplay.Subscribe<&BulletDistancePositioner::PositionBulletCatcher>(this);
}

void BulletDistancePositioner::OnDisable() {
    GameEvents::OnBeginGameplay.Unsubscribe<&BulletDistancePositioner::PositionBulletCatcher>(this);
}

void BulletDistancePositioner::PositionBulletCatcher() {
    const GlobalData* data = GlobalData::_globalData;
    if (!data || !data->mainCamera) return;
    // The screen y of 0 has no effect on the height, because the new position takes just x from
    // this point and y from posDefault.
    const eng::Vec2 edge =
        data->mainCamera->ScreenToWorldPoint({static_cast<float>(eng::Screen::width()), 0.0f});
    goTransform->SetPosition({edge.x, posDefault.y});
}
