#pragma once

namespace eng {
class Scene;
class GameObject;
class Camera;
class CameraBrain;
class VirtualCamera;
class Canvas;
class SpriteRenderer;
class Text;
class Button;
class UiInput;
}  // namespace eng

class GlobalData;
class ObjectPoolManager;
class WallCrackSpriteController;
class PlayerAudioController;
class AlarmAudioTrigger;
class SecurityCamMovement;
class GlobalLightSwitcher;
class HangingLightAnims;
class LiveWireRandomSpark;
class PuddleDripController;
class AimSlider;
class FireButtonBehaviour;
class GrenadeButtonBehaviour;
class ReloadButtonBehaviour;
namespace eng {
class InputActions;
class LocalAdvertService;
}  // namespace eng
class StoreManager;

namespace content {

// Objects that one part of the scene needs from another, filled in as the scene is built.
struct SceneRefs {
    eng::Scene* scene = nullptr;

    // Managers
    GlobalData* globalData = nullptr;

    // Room
    eng::SpriteRenderer* chamberGlass = nullptr;
    eng::GameObject* hangingLamp = nullptr;
    WallCrackSpriteController* wallCrack = nullptr;

    // Set pieces: the alarm, the cameras (the one that watches the glass, the one over the
    // room), the room's lighting and its ambient loops
    AlarmAudioTrigger* alarm = nullptr;
    SecurityCamMovement* glassCamera = nullptr;
    SecurityCamMovement* roomCamera = nullptr;
    GlobalLightSwitcher* lightSwitcher = nullptr;
    HangingLightAnims* lampSwing = nullptr;
    LiveWireRandomSpark* liveWire = nullptr;
    PuddleDripController* puddle = nullptr;

    // Cameras
    eng::Camera* mainCamera = nullptr;
    eng::CameraBrain* cmBrain = nullptr;
    eng::VirtualCamera* homeMenuCm = nullptr;
    eng::VirtualCamera* mainCamCm = nullptr;

    // Gameplay interface
    eng::Canvas* hudCanvas = nullptr;
    eng::Text* minsText = nullptr;
    eng::Text* secsText = nullptr;
    eng::Text* milisecsText = nullptr;
    eng::Text* killCountText = nullptr;
    eng::Text* scoreText = nullptr;

    // Menus and screens
    eng::UiInput* uiInput = nullptr;
    eng::Button* playButton = nullptr;
    eng::Button* moodPreviousButton = nullptr;
    eng::Button* moodNextButton = nullptr;
    eng::Button* playAgainButton = nullptr;
    eng::Button* exitButton = nullptr;
    eng::Button* rewardBackButton = nullptr;
    eng::Button* pauseButton = nullptr;            // on the HUD
    eng::Button* resumeButton = nullptr;           // the pause menu's resume
    eng::Button* quitGameButton = nullptr;         // the pause menu's quit game
    eng::Button* serviceViewBackButton = nullptr;  // closes the game service's views
    eng::Button* goToShopButton = nullptr;         // the reward popup's shop choice
    eng::Button* shopButton = nullptr;             // the home screen's SHOP
    eng::Button* howToButton = nullptr;
    eng::Button* howToBackButton = nullptr;
    eng::Button* quitButton = nullptr;  // the home screen's QUIT (desktop only)

    // The booster shop: the buy control of each item in shop order, the close control, the
    // confirmation's two answers and the cannot-afford notice's back
    StoreManager* store = nullptr;
    eng::Button* buyButtons[5] = {};
    eng::Button* shopCloseButton = nullptr;
    eng::Button* confirmPurchaseButton = nullptr;
    eng::Button* cancelPurchaseButton = nullptr;
    eng::Button* upsellBackButton = nullptr;

    // Adverts: the offer's two controls, the test advert's skip / close, the service
    eng::Button* watchAdButton = nullptr;
    eng::Button* noThanksButton = nullptr;
    eng::Button* advertCloseButton = nullptr;
    eng::LocalAdvertService* advertService = nullptr;

    // Player
    eng::GameObject* mainCharacter = nullptr;
    eng::GameObject* grenadeIndicator = nullptr;
    PlayerAudioController* playerAudio = nullptr;

    // Controls
    FireButtonBehaviour* fireButton = nullptr;
    ReloadButtonBehaviour* reloadButton = nullptr;
    GrenadeButtonBehaviour* grenadeButton = nullptr;
    AimSlider* aimSlider = nullptr;
    eng::InputActions* inputActions = nullptr;  // keys and pad buttons to widgets

    // Enemies
    ObjectPoolManager* objectPool = nullptr;
};

}  // namespace content
