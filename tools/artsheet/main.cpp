// artsheet: paints every sprite of the game and writes contact sheets (on a dark and on a light
// checker) and mock game frames as PNG files, for judging the art without the game.
//
//   artsheet --out DIR [--mock [--half]] [--crop X,Y,W,H]

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/SceneParts.h"
#include "platform/render/SpriteLibrary.h"
#include "tools/artsheet/Blitter.h"
#include "tools/artsheet/ContactSheet.h"
#include "tools/artsheet/LabelFont.h"
#include "tools/artsheet/MockFrame.h"
#include "tools/common/FiniteNumber.h"
#include "tools/common/PngFile.h"

namespace {

// Must keep its trailing slash, because the file names are appended to it directly.
const char* kFonts = "/usr/share/fonts/truetype/dejavu/";

// Sheets by kind: the room, the character and its weapons, creatures, effects, interface.
std::string GroupOf(const std::string& name) {
    // A name without a dot gives npos, so substr keeps it whole and it becomes its own group. For
    // example, "weapon.x" has the prefix "weapon" and lands in "character".
    const std::string prefix = name.substr(0, name.find('.'));
    if (prefix == "player" || prefix == "weapon") return "character";
    if (prefix == "enemy" || prefix == "enemyusd") return "creatures";
    return prefix;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Paints every sprite into contact sheets and mock frames (PNG)."};
    std::string out;
    bool mock = false;
    app.add_option("--out", out, "directory for the PNG files")->required();
    app.add_flag("--mock", mock, "also compose mock game frames");
    bool half = false;
    app.add_flag("--half", half, "write the mock frames at half size (960x540)");
    std::vector<int> crop;
    app.add_option("--crop", crop, "with --mock: also write this part of the frame, enlarged")
        ->delimiter(',')
        ->expected(4)
        ->check(FiniteNumber::Of<int>());
    CLI11_PARSE(app, argc, argv);
    // The crop must lie inside the mock frame: checked before anything is painted or allocated.
    if (!crop.empty()) {
        // Widened to 64 bits before adding, so x + w cannot overflow: x = 2147483647 with w = 1 is
        // rejected instead of wrapping to a negative sum. An area that ends exactly on the frame's
        // edge passes, such as x = 1820 with w = 100.
        const std::int64_t x = crop[0], y = crop[1], w = crop[2], h = crop[3];
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > MockFrame::kWidth ||
            y + h > MockFrame::kHeight) {
            std::fprintf(stderr,
                         "artsheet: --crop X,Y,W,H must lie inside the %dx%d frame (got "
                         "%d,%d,%d,%d)\n",
                         MockFrame::kWidth, MockFrame::kHeight, crop[0], crop[1], crop[2], crop[3]);
            return 2;
        }
    }

    // The error_code overload reports a failure here instead of throwing, and a directory that
    // already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "artsheet: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    // Has to run before the loop below, which walks the library.
    content::RegisterSprites();

    // Paint everything first, timing each sprite.
    std::map<std::string, std::vector<const eng::Sprite*>> groups;
    double total = 0.0;
    std::size_t bytes = 0;
    std::vector<std::pair<double, std::string>> times;
    // The groups keep plain pointers to the sprites, which stay owned by the library. Being a map,
    // groups also fixes the order of the sheets by group name.
    for (const auto& sprite : eng::SpriteLibrary::all()) {
        const auto start = std::chrono::steady_clock::now();
        // The image() call has to stay between the two clock reads, since its cost is what gets
        // timed.
        bytes += sprite->image().rgba.size();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        total += ms;
        times.emplace_back(ms, sprite->name());
        groups[GroupOf(sprite->name())].push_back(sprite.get());
    }
    // Sorting through reverse iterators puts the largest time first; equal times fall back to the
    // name, in descending order.
    std::sort(times.rbegin(), times.rend());
    std::printf("painted %zu sprites in %.1f ms, %.1f MB of pixels; slowest:\n",
                eng::SpriteLibrary::all().size(), total, static_cast<double>(bytes) / (1 << 20));
    for (std::size_t i = 0; i < times.size() && i < 6; ++i)
        std::printf("  %-22s %7.1f ms\n", times[i].second.c_str(), times[i].first);

    const LabelFont label(std::string(kFonts) + "DejaVuSans.ttf", 15);
    const LabelFont title(std::string(kFonts) + "DejaVuSans-Bold.ttf", 24);
    // Both fonts are needed for the sheets, so the run ends here before any PNG is written.
    if (!label.ok() || !title.ok()) return 1;
    bool ok = true;
    for (const auto& [group, sprites] : groups) {
        for (const auto& [suffix, theme] :
             {std::pair{"dark", ContactSheet::Dark()}, std::pair{"light", ContactSheet::Light()}}) {
            const eng::Image sheet = ContactSheet::Compose(group, sprites, label, theme);
            // Save stands before "&& ok" so that one failed sheet still lets the others be
            // written, while the failure is kept for the exit code.
            ok = PngFile::Save(sheet, out + "/sheet_" + group + "_" + suffix + ".png") && ok;
        }
    }
    if (mock) {
        const std::string bold = std::string(kFonts) + "DejaVuSans-Bold.ttf";
        const LabelFont hud(bold, 52), small(bold, 46), label36(bold, 36), shout(bold, 72);
        const MockFrame::Fonts fonts{hud, small, label36, shout};
        const auto save = [&](const eng::Image& image, const std::string& name) {
            // At full size the frame is saved as it is; otherwise a 1920x1080 frame is drawn at
            // scale 0.5 into a 960x540 picture.
            if (!half) return PngFile::Save(image, out + "/" + name);
            eng::Image small(image.width / 2, image.height / 2);
            Blitter::Placement place;
            place.scale = 0.5f;
            Blitter::Draw(small, image, place);
            return PngFile::Save(small, out + "/" + name);
        };
        // Enlarged details of the frames, for a close look.
        const auto detail = [&](const eng::Image& frame, const std::string& name) {
            // Having no crop counts as success, so the results chained below are not turned into a
            // failure.
            if (crop.empty()) return true;
            // Twice the crop's size, to match the scale of 2 below: a crop of 200x100 gives a
            // 400x200 picture. The pivot is the crop's top left corner in frame pixels. The detail
            // is taken from the full frame, so --half does not affect it.
            eng::Image part(crop[2] * 2, crop[3] * 2);
            Blitter::Placement place;
            place.pivot = {static_cast<float>(crop[0]), static_cast<float>(crop[1])};
            place.scale = 2.0f;
            Blitter::Draw(part, frame, place);
            return PngFile::Save(part, out + "/" + name);
        };
        const eng::Image play = MockFrame::Compose(fonts, 2, false);
        const eng::Image breach = MockFrame::Compose(fonts, 3, true);
        const eng::Image menu = MockFrame::ComposeMenu(fonts);
        // The detail is skipped when its own frame could not be saved, but an earlier failure in
        // ok does not stop the later frames from being tried.
        ok = save(play, "mock.png") && detail(play, "mock_crop.png") && ok;
        ok = save(breach, "mock_breach.png") && detail(breach, "mock_breach_crop.png") && ok;
        ok = save(menu, "mock_menu.png") && detail(menu, "mock_menu_crop.png") && ok;
    }
    return ok ? 0 : 1;
}
