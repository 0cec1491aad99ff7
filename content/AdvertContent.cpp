/*
 * Builds the two advert screens and joins them to the objects that run them. BuildAdverts makes
 * the test service with its full-screen canvas first, then the ads manager that points at that
 * service, and last the offer panel, whose buttons call the manager. The builders store pointers
 * to the widgets in the manager, the service and refs, and the buttons do their work later through
 * callbacks. refs.scene must be set before the call, because every object is created in it.
 */
#include "content/CanvasOrder.h"
#include "content/SceneParts.h"
#include "content/WidgetKit.h"
#include "economy/AdsManager.h"
#include "platform/ads/LocalAdvertService.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

// The rewarded-advert offer of the results screen (order 48, over the results at 40) and the
// test adverts of our own advertising service (order 900: over every screen, under the fader).
//
// Look: the offer is a centred panel whose watch control is a large steel slab in a hazard
// outline with a coin and the reward; greyed with a notice when no advert is ready. The test
// advert fills the screen in night blue with hazard stripes top and bottom, says plainly that
// it is a test, counts down with a bar, and has its skip / close control top right.
namespace content {

using namespace kit;

namespace {

using eng::Color;
using eng::Vec2;

// The advertising service's identifier of this game's listing, and its rewarded placement.
constexpr const char* kAdvertGameId = "3712840";
// The service and the ads manager both get this one constant, so the placement asked for and the
// placement served cannot drift apart.
constexpr const char* kRewardedPlacement = "rewardedVideo";

constexpr TextStyle kHeading{64.0f, eng::Text::Face::Bold, kHazard};
constexpr TextStyle kBody{34.0f, eng::Text::Face::Regular, kLabWhite};
constexpr TextStyle kWatchHeader{40.0f, eng::Text::Face::Bold, kLabWhite};
constexpr TextStyle kReward{48.0f, eng::Text::Face::Bold, kAmber, eng::Text::Align::Left};
constexpr TextStyle kNotAvailable{32.0f, eng::Text::Face::Regular, kSteelLight};
constexpr TextStyle kLightLabel{38.0f, eng::Text::Face::Bold, kLabWhite};
constexpr TextStyle kTestBanner{44.0f, eng::Text::Face::Bold, kNight, eng::Text::Align::Center,
                                false};
constexpr TextStyle kTestTitle{96.0f, eng::Text::Face::Bold, kLabWhite};
constexpr TextStyle kCountdown{52.0f, eng::Text::Face::Bold, kHazard};

// Fills in the manager's widget pointers and captures it by reference in both button callbacks, so
// the manager has to exist before this runs and to outlive the buttons.
void BuildOffer(SceneRefs& refs, AdsManager& ads) {
    eng::Scene& scene = *refs.scene;
    const Page page = AddPage(scene, "Advert Offer", canvas_order::kAdvertOffer, {900.0f, 640.0f});
    ads.adPopupCanvas = page.canvas;
    eng::GameObject& p = *page.panel;
    AddText(scene, p, "Offer Heading", "FREE QUIB-QUIBS", kHeading, kTop, {0.0f, -50.0f},
            {820.0f, 90.0f});
    AddText(scene, p, "Offer Body", "Watch a short advert to earn a bonus.", kBody, kTop,
            {0.0f, -140.0f}, {820.0f, 60.0f});

    // The outline shares the button's centre but is larger, 660 x 200 against 630 x 172, which
    // leaves a rim of 15 units at the sides and 14 above and below. It is made first so that the
    // slab covers its middle.
    eng::UiImage& outline =
        AddImage(scene, p, "Watch Outline", "ui.button", kCentre, {0.0f, -10.0f}, {660.0f, 200.0f});
    outline.color = kHazard;
    outline.raycastTarget = false;
    ads.watchAdOutline = &outline;
    // The button's own label stays empty: the header, the coin and the reward are separate
    // children, so the manager can reach each by itself.
    const LabelledButton watch =
        AddButton(scene, p, "Watch Advert", "", kSteel, kLightLabel, kCentre, {0.0f, -10.0f},
                  {630.0f, 172.0f}, [&ads] { ads.WatchAdButtonPressed(); });
    ads.watchAdButton = watch.button;
    refs.watchAdButton = watch.button;
    eng::GameObject& w = watch.button->gameObject();
    ads.watchButtonHeaderText = &AddText(scene, w, "Watch Header", "WATCH AN ADVERT", kWatchHeader,
                                         kTop, {0.0f, -40.0f}, {600.0f, 60.0f});
    eng::UiImage& coin =
        AddImage(scene, w, "Watch Coin", "ui.coin", kCentre, {-110.0f, -28.0f}, {72.0f, 72.0f});
    coin.raycastTarget = false;
    ads.watchAdRewardIcon = &coin;
    ads.watchAdRewardText = &AddText(scene, w, "Watch Reward", "+100", kReward, kCentre,
                                     {60.0f, -28.0f}, {260.0f, 70.0f});
    // Overlaps the row of the coin and the reward, so it starts hidden.
    ads.watchAdNotAvailableText =
        &AddText(scene, w, "Not Available", "No advert is ready right now.", kNotAvailable, kCentre,
                 {}, {600.0f, 60.0f});
    ads.watchAdNotAvailableText->gameObject().SetActive(false);

    refs.noThanksButton =
        AddButton(scene, p, "No Thanks", "NO THANKS", kSteel, kLightLabel, kBottom, {0.0f, 60.0f},
                  {360.0f, 100.0f}, [&ads] { ads.NoThanksButtonPressed(); })
            .button;
}

eng::LocalAdvertService& BuildTestAdvert(SceneRefs& refs) {
    eng::Scene& scene = *refs.scene;
    eng::GameObject& object = scene.CreateObject("Test Adverts");
    eng::LocalAdvertService& service = object.AddComponent<eng::LocalAdvertService>();
    service.placementId = kRewardedPlacement;

    eng::GameObject& screen = scene.CreateObject("Test Advert", &object);
    eng::Canvas& canvas = AddCanvas(screen, canvas_order::kTestAdvert, false);
    // Without the safe area, the fill and the stripes reach the true edges of the display.
    canvas.useSafeArea = false;
    service.advertCanvas = &canvas;
    eng::UiImage& fill = AddImage(scene, screen, "Test Advert Fill", nullptr, kCentre, {}, {});
    fill.Stretch();
    fill.color = kNight;
    // The sign of y picks the edge: -60 sets a stripe in from the top, 60 sets one in from the
    // bottom. At 1080 units high a 21:9 screen is 2520 wide, so 2600 still spans it.
    for (const float y : {-60.0f, 60.0f}) {
        eng::UiImage& stripe = AddImage(scene, screen, "Test Stripe", "ui.button",
                                        y < 0.0f ? kTop : kBottom, {0.0f, y}, {2600.0f, 90.0f});
        stripe.color = kHazard;
        stripe.raycastTarget = false;
    }
    // Made after the stripes and with the top one's offset, so that the dark letters lie on it.
    AddText(scene, screen, "Test Banner", "TEST ADVERT  -  NOT A REAL ADVERTISEMENT", kTestBanner,
            kTop, {0.0f, -60.0f}, {1600.0f, 70.0f});
    AddImage(scene, screen, "Test Logo", "ui.logo", kCentre, {0.0f, 170.0f}, {900.0f, 247.0f})
        .raycastTarget = false;
    AddText(scene, screen, "Test Title", "YOUR ADVERT HERE", kTestTitle, kCentre, {0.0f, -20.0f},
            {1500.0f, 120.0f});
    AddText(scene, screen, "Test Note",
            "Served by the game's own test-advert service: watch to the end for the reward.", kBody,
            kCentre, {0.0f, -110.0f}, {1500.0f, 60.0f});
    service.countdownText = &AddText(scene, screen, "Test Countdown", "", kCountdown, kCentre,
                                     {0.0f, -210.0f}, {800.0f, 70.0f});
    eng::UiImage& track =
        AddImage(scene, screen, "Test Track", nullptr, kCentre, {0.0f, -290.0f}, {900.0f, 22.0f});
    track.color = kSteel;
    // Same place and size as the track, and made after it to lie on top. With a fill of 0 only the
    // track shows at the start.
    eng::UiImage& bar = AddImage(scene, screen, "Test Progress", nullptr, kCentre, {0.0f, -290.0f},
                                 {900.0f, 22.0f});
    bar.color = kHazard;
    bar.SetFillAmount(0.0f);
    service.progressBar = &bar;
    // The button and the top stripe are both 90 high and their offsets differ by 130, which leaves
    // 40 units clear between them. The service keeps the label so that it can reword SKIP.
    const LabelledButton close =
        AddButton(scene, screen, "Test Close", "SKIP", kSteel, kLightLabel, kTopRight,
                  {-150.0f, -190.0f}, {240.0f, 90.0f}, [&service] { service.CloseAdvert(); });
    service.closeLabel = close.label;
    refs.advertCloseButton = close.button;
    refs.advertService = &service;
    return service;
}

}  // namespace

void BuildAdverts(SceneRefs& refs) {
    eng::LocalAdvertService& service = BuildTestAdvert(refs);
    AdsManager& ads = refs.scene->CreateObject("Ads Manager").AddComponent<AdsManager>();
    ads.advertClient = &service;
    ads.gameIdString = kAdvertGameId;
    ads.myPlacementId = kRewardedPlacement;
    BuildOffer(refs, ads);
}

}  // namespace content
