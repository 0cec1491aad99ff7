#pragma once

// The drawing order of the interface's canvases, back to front, in one place: the title under
// the home screen, the pages over it, the shop over the pages, the advert offer and the service
// views over the shop, the reward popup and the balance over everything but the fader, the
// loading hint, the launch screen and a test advert.
namespace canvas_order {

constexpr int kTitle = 20;
constexpr int kHome = 25;
constexpr int kResults = 40;
constexpr int kPages = 45;
constexpr int kShop = 47;
constexpr int kAdvertOffer = 48;
constexpr int kServiceView = 48;
constexpr int kReward = 50;
constexpr int kCurrencyBackground = 54;
constexpr int kCurrency = 55;
constexpr int kTestAdvert = 900;
constexpr int kFader = 1000;
constexpr int kHint = 1001;
constexpr int kLaunch = 1002;

}  // namespace canvas_order
