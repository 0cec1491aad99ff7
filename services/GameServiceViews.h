#pragma once

#include <array>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/services/GameServiceViewer.h"

namespace eng {
class Canvas;
class Text;
class UiImage;
}  // namespace eng

// The game service's two views, drawn by the game over the menu: the six achievements (locked
// or unlocked, with the date) and the six leaderboards (the player's best on each and the
// latest reports). The service opens them; back closes them.
class GameServiceViews : public eng::Behaviour, public eng::GameServiceViewer {
  public:
    static inline GameServiceViews* _gameServiceViews = nullptr;
    static constexpr int kRowCount = 6;
    // Reports shown after a leaderboard's best, newest first.
    static constexpr int kLatestShown = 3;

    struct Row {
        eng::UiImage* mark = nullptr;  // lit when unlocked or scored
        eng::Text* title = nullptr;
        eng::Text* status = nullptr;
        eng::Text* detail = nullptr;
    };
    // A line of the listing: the service's identifier and the name shown; a percentage board
    // holds hundredths of a per cent.
    struct Listing {
        std::string_view id;
        std::string_view title;
        bool percentage = false;
    };

    // Scene-set.
    eng::Canvas* viewCanvas = nullptr;
    eng::Text* headerText = nullptr;
    eng::Text* noticeText = nullptr;
    std::array<Row, kRowCount> rows{};
    std::array<Listing, kRowCount> achievements{};
    std::array<Listing, kRowCount> leaderboards{};
    eng::Color litColour;
    eng::Color unlitColour;
    eng::Color unlitTextColour;
    eng::Color signedOutColour;
    eng::Color signedInColour;

    bool viewOpen = false;

    void ShowAchievements(const eng::ServiceRecords& records, bool signedIn) override;
    void ShowLeaderboards(const eng::ServiceRecords& records, bool signedIn) override;
    // Bound to the view's back control.
    void CloseView();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Open(std::string_view header, bool signedIn);
    // The record page that opened the view steps aside while it is open, so that back (and
    // its key) closes the view alone.
    void CoverRecordPages();

    eng::Canvas* coveredPage_ = nullptr;
    void SetRow(const Row& row, std::string_view title, bool lit, std::string_view status,
                std::string_view detail);
};
