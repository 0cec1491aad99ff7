/*
 * Places a line at the start point, turns it along the shot and lets a routine carry it towards
 * the end point until its lifespan runs out. FireBulletTrail sets the position that Flight then
 * reads back from the transform every frame, so the placement must come before the routine starts.
 */
#include "player/BulletTrailsController.h"

#include <cmath>

#include "core/GlobalData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"

void BulletTrailsController::Awake() {
    bulletTransform = &transform();
    bulletLineRend = gameObject().GetComponent<eng::LineRenderer>();
    if (bulletLineRend) bulletLineRend->enabled = false;
}

void BulletTrailsController::FireBulletTrail(eng::Vec2 startPos, eng::Vec2 endPos) {
    // A stopped routine never reaches its own line that hides the trail, so the line is hidden
    // here before it jumps to the new start.
    if (IsRoutineRunning(flight_)) {
        if (bulletLineRend) bulletLineRend->enabled = false;
        StopRoutine(flight_);
    }
    bulletTransform->SetPosition(startPos);
    const eng::Vec2 along = endPos - startPos;
    bulletTransform->SetRotation(std::atan2(along.y, along.x) * 57.29577951308232f);
    if (bulletLineRend) bulletLineRend->enabled = true;
    flight_ = StartRoutine(Flight(endPos));
}

eng::Routine BulletTrailsController::Flight(eng::Vec2 endPos) {
    const GlobalData* gd = GlobalData::_globalData;
    // Read once per flight. At a speed of 50 the default lifespan of 0.1 s covers about 5 units,
    // and a farther end point is not reached.
    const float speed = gd ? gd->bulletTrailSpeed : 0.0f;
    co_await eng::CountDown{trailLifespan}.Each([this, speed, endPos](float) {
        const eng::Vec2 position = bulletTransform->position();
        const eng::Vec2 toEnd = endPos - position;
        const float distance = toEnd.Length();
        const float step = speed * eng::Time::deltaTime();
        // Never past the end point: an early arrival waits there until the lifespan is over.
        bulletTransform->SetPosition(distance <= step ? endPos
                                                      : position + toEnd * (step / distance));
    });
    if (bulletLineRend) bulletLineRend->enabled = false;
    co_await eng::NextFrame{};
}
