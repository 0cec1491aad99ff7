#include <string>
#include <string_view>

#include "content/SceneKit.h"
#include "content/SceneParts.h"
#include "content/WorldLayout.h"
#include "enemies/WallCrackSpriteController.h"
#include "platform/core/Scene.h"
#include "platform/render/Light2D.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

// The containment room: a dark lab seen from the side. The floor fills the lower half and holds
// the three lanes; behind it rises the back wall, then the catwalk and the outer wall above it,
// through which wall attackers crack a hole to the outside. The containment chamber stands right
// of centre behind the lanes.
namespace content {
namespace {

// Places a sprite with its pivot at `at`. The room's pieces are painted at their size in the
// room, each pivoting where it stands: the back wall on the origin, the floor at its top edge,
// the outer wall at its foot, the catwalk at its deck, the crack pieces on the crack's centre,
// the chamber at its bottom centre, the lamp at its hook.
eng::SpriteRenderer& PlaceSprite(eng::Scene& scene, eng::GameObject* parent, std::string name,
                                 std::string_view spriteName, std::string_view layer, int order,
                                 eng::Vec2 at) {
    eng::GameObject& go = scene.CreateObject(std::move(name), parent);
    go.transform().SetPosition(at);
    return kit::AddSprite(go, spriteName, layer, order);
}

eng::Light2D& PointLight(eng::Scene& scene, eng::GameObject& parent, std::string name, eng::Vec2 at,
                         eng::Color colour, float intensity, float inner, float outer) {
    eng::GameObject& go = scene.CreateObject(std::move(name), &parent);
    go.transform().SetPosition(at);
    return kit::AddPointLight(go, colour, intensity, inner, outer);
}

void BuildBackdrop(SceneRefs& refs, eng::GameObject& room) {
    eng::Scene& scene = *refs.scene;
    // The back wall fills the whole view behind everything; the floor runs from the foot of the
    // back wall off the bottom of the view; the catwalk's deck is where wall attackers walk.
    PlaceSprite(scene, &room, "Back Wall", "room.backwall", "Background", 0, {0.0f, 0.0f});
    PlaceSprite(scene, &room, "Floor", "room.floor", "Room", 0, {0.0f, layout::kFloorTop});
    PlaceSprite(scene, &room, "Catwalk", "room.catwalk", "Catwalk", 0, {0.0f, layout::kCatwalkY});
}

void BuildChamber(SceneRefs& refs, eng::GameObject& room) {
    eng::Scene& scene = *refs.scene;
    // The chamber stands on the floor a little in front of the back wall, its foot between the
    // far lane and the wall; the creatures of the far lane walk in front of it.
    const eng::Vec2 foot{(layout::kChamberLeft + layout::kChamberRight) * 0.5f,
                         layout::kFloorTop - 0.2f};
    eng::GameObject& chamber = scene.CreateObject("Containment Chamber", &room);
    PlaceSprite(scene, &chamber, "Chamber", "room.chamber", "Chamber", 0, foot);
    // The glass fills the chamber's front; the intro smashes it.
    refs.chamberGlass = &PlaceSprite(scene, &chamber, "Glass", "room.glass", "Chamber", 20, foot);
    // The control console stands just left of the chamber, where the lab staff would work it.
    PlaceSprite(scene, &chamber, "Console", "room.console", "Chamber", 1,
                {layout::kChamberLeft - 0.9f, layout::kFloorTop - 0.1f});
}

void BuildLamp(SceneRefs& refs, eng::GameObject& room) {
    eng::Scene& scene = *refs.scene;
    // Hangs from the top of the view between the player and the chamber; its object is the hook,
    // so turning it swings the lamp.
    eng::GameObject& lamp = scene.CreateObject("Hanging Lamp", &room);
    lamp.transform().SetPosition({-1.5f, 5.6f});
    refs.hangingLamp = &lamp;
    PlaceSprite(scene, &lamp, "Lamp", "room.lamp", "Foreground", 0, {-1.5f, 5.6f});
    // A warm, soft pool of light under the shade, which hangs 1.65 below the hook.
    PointLight(scene, lamp, "Lamp Light", {-1.5f, 3.8f}, eng::Color::Hex(0xffe2b0), 0.7f, 0.4f,
               4.0f);
}

// The outer wall with the crack zone above the player. The crack drawings, the outside view and
// the lights are off until wall attackers break through; the mask is the hole's shape, inside
// which escaping creatures are drawn.
void BuildOuterWall(SceneRefs& refs, eng::GameObject& room) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& wall = scene.CreateObject("Outer Wall", &room);
    PlaceSprite(scene, &wall, "Wall", "room.outerwall", "Wall", 0,
                {0.0f, layout::kOuterWallBottom});

    eng::GameObject& crack = scene.CreateObject("Wall Crack", &wall);
    crack.transform().SetPosition(layout::kCrackCentre);
    WallCrackSpriteController& controller = crack.AddComponent<WallCrackSpriteController>();
    refs.wallCrack = &controller;

    // The night outside, seen through the hole from the second stage on: behind the crack
    // drawings, in front of the wall.
    controller.outsideView = &PlaceSprite(scene, &crack, "Outside View", "room.outside", "Wall", 1,
                                          layout::kCrackCentre);
    controller.outsideView->enabled = false;
    // The stages grow: a hairline, a split with a small hole, a hole a creature fits through.
    const char* stages[3] = {"room.crack1", "room.crack2", "room.crack3"};
    for (int i = 0; i < 3; ++i) {
        eng::SpriteRenderer& stage =
            PlaceSprite(scene, &crack, "Crack Stage " + std::to_string(i + 1), stages[i], "Wall", 2,
                        layout::kCrackCentre);
        stage.enabled = false;
        controller.crackSprites.push_back(&stage);
    }

    eng::GameObject& maskObject = scene.CreateObject("Escape Mask", &crack);
    maskObject.transform().SetPosition(layout::kCrackCentre);
    eng::SpriteMask& mask = maskObject.AddComponent<eng::SpriteMask>();
    mask.sprite = &eng::SpriteLibrary::Get("room.escapemask");
    mask.enabled = false;
    controller.escapeSpriteMask = &mask;

    // Cold moonlight leaks through the split at stage 2 from two points along it, then floods
    // through the open hole at stage 3. Pale blue against the red-amber alarm light of the room.
    const eng::Color moonlight = eng::Color::Hex(0xa8d8ff);
    const eng::Vec2 c = layout::kCrackCentre;
    controller.medCrackLight = {
        &PointLight(scene, crack, "Crack Light A", {c.x - 0.35f, c.y + 0.2f}, moonlight, 0.6f, 0.1f,
                    1.4f),
        &PointLight(scene, crack, "Crack Light B", {c.x + 0.3f, c.y - 0.25f}, moonlight, 0.6f, 0.1f,
                    1.4f)};
    controller.fullCrackLight =
        &PointLight(scene, crack, "Crack Light Full", c, moonlight, 1.1f, 0.5f, 3.2f);
    for (eng::Light2D* light : controller.medCrackLight) light->enabled = false;
    controller.fullCrackLight->enabled = false;
}

}  // namespace

void BuildRoom(SceneRefs& refs) {
    eng::GameObject& room = refs.scene->CreateObject("Room");
    BuildBackdrop(refs, room);
    BuildChamber(refs, room);
    BuildLamp(refs, room);
    BuildOuterWall(refs, room);
}

}  // namespace content
