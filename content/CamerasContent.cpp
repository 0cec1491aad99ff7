/*
 * Builds the one real camera with its brain, and two virtual cameras placed and sized from the
 * layout constants, one for the home menu and one for play. Pointers to all four components go
 * into refs, and the gameplay camera starts disabled, so the menu framing comes first.
 */
#include "content/SceneParts.h"
#include "content/WorldLayout.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Scene.h"

namespace content {

void BuildCameras(SceneRefs& refs) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& cameraObject = scene.CreateObject("Main Camera");
    refs.mainCamera = &cameraObject.AddComponent<eng::Camera>();
    refs.mainCamera->backgroundColor = eng::Color::Hex(0x0d1118);
    refs.cmBrain = &cameraObject.AddComponent<eng::CameraBrain>();
    // A two-second ease between the menu and the gameplay framing.
    refs.cmBrain->defaultBlendTime = 2.0f;

    eng::GameObject& menu = scene.CreateObject("CM Home Menu");
    menu.transform().SetPosition(layout::kMenuCamera);
    refs.homeMenuCm = &menu.AddComponent<eng::VirtualCamera>();
    refs.homeMenuCm->orthographicSize = layout::kMenuLens;

    // Off until the intro switches to it.
    eng::GameObject& gameplay = scene.CreateObject("CM Main Cam");
    gameplay.transform().SetPosition(layout::kGameplayCamera);
    refs.mainCamCm = &gameplay.AddComponent<eng::VirtualCamera>();
    refs.mainCamCm->orthographicSize = layout::kGameplayLens;
    refs.mainCamCm->SetEnabled(false);

    // The brain holds plain pointers, so both virtual cameras must be made before this list is
    // set.
    refs.cmBrain->cameras = {refs.homeMenuCm, refs.mainCamCm};
}

}  // namespace content
