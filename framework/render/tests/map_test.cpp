/*
 * Builds a small map in the world, paints it into a 600 × 400 bitmap and checks single pixels or
 * whole images. SetUp creates the elements in C++ but makes the renderer script by running command
 * statements, so it relies on the registrations and object names of RenderTest. Draw clears the
 * bitmap and runs the universal renderer directly or in tiles; Pixel and Bytes read the result
 * back. Model y grows upwards and bitmap rows downwards, so model point (x, y) is looked for at
 * row 400 - y.
 */
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/devices/tests/posted_messages.h"
#include "framework/render/tests/render_fixture.h"

namespace {

// The colours all differ, so an exact match on a pixel tells which renderer painted it last.
constexpr gfx::TColor kField = gfx::RGB(60, 170, 60);
constexpr gfx::TColor kWood = gfx::RGB(20, 110, 40);
constexpr gfx::TColor kRoad = gfx::RGB(200, 30, 30);
constexpr gfx::TColor kPoint = gfx::RGB(0, 0, 255);
constexpr gfx::TColor kText = gfx::RGB(0, 0, 0);
constexpr gfx::TColor kLake = gfx::RGB(0, 0, 200);

std::string Num(gfx::TColor c) { return std::to_string(static_cast<std::int32_t>(c)); }

// Two areas (one with a hole), a road, three points and a turned text, drawn through a renderer
// script of two passes (areas, then lines, points and texts) built in the command language.
class MapTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        map = Named(new TInterpretContainer(), "mapa");
        model->SetNextElement(map);
        universal->SetInput(map);
        auto* field = Named(new TAreaElement(), "pole", {{50, 50}, {50, 350}, {280, 350}, {280, 50}});
        // The hole covers x 120..200 and y 150..250; pixel (190, 160) is model (190, 240), inside
        // it, and has to stay white.
        field->AddHole(Named(new TAreaElement(), "otvor", {{120, 150}, {120, 250}, {200, 250}, {200, 150}}));
        map->SetNextElement(field);
        map->SetNextElement(Named(new TAreaElement(), "les", {{330, 80}, {420, 330}, {560, 200}}));
        map->SetNextElement(Named(new TPolyLineElement(), "cesta", {{20, 380}, {300, 20}, {590, 380}}));
        // Point (80, 300) lies inside the field, so its colour shows only if points are painted
        // after areas.
        for (auto [x, y] : TPoints{{80, 300}, {500, 300}, {450, 120}}) {
            auto* p = Named(new TPointElement(), "bod");
            p->SetMinX(x);
            p->SetMinY(y);
            map->SetNextElement(p);
        }
        auto* text = Named(new TTextElement(), "popis");
        text->Text = "Les 12a";
        text->Angle = 30;
        text->GetRectangle()->SetValue({380, 230, 460, 250});
        map->SetNextElement(text);

        device = new TBitmapDevice();
        ShowPixels(*device);
        device->OwnsBitmap = true;
        device->SetBitmap(new gfx::TBitmap(600, 400, 96));
        device->GetPage()->SetColor(gfx::clWhite);
        universal->SetDevice(device);

        TCommandLine cl;
        cl.ByDDE = true;
        // The order matters: Pass chooses the tree, NewClassName or NewElement adds an item and
        // selects it, ActualInterpretName gives that item a renderer, and only then is there an
        // ActualInterpret whose Color can be set. The paths use the names kreslic, mapa and les
        // given to the objects in C++.
        std::vector<std::string> statements = {
            "s:TInterpretScript = CREATE(InterpretScript, skript)",
            "WORLD.ObjectModel.kreslic.Script = s",
            "s.PassesCount = '2'",
            "s.Pass = '0'",
            "s.NewClassName = 'TAreaElement'",
            "s.ActualInterpretName = 'TMapPainter'",
            "s.ActualInterpret.Color = '" + Num(kField) + "'",
            "s.NewElement = WORLD.ObjectModel.mapa.les",
            "s.ActualInterpretName = 'TMapPainter'",
            "s.ActualInterpret.Color = '" + Num(kWood) + "'",
            "s.Pass = '1'",
            "s.NewClassName = 'TPolyLineElement'",
            "s.ActualInterpretName = 'TMapPainter'",
            "s.ActualInterpret.Color = '" + Num(kRoad) + "'",
            "s.NewClassName = 'TPointElement'",
            "s.ActualInterpretName = 'TMapPainter'",
            "s.ActualInterpret.Color = '" + Num(kPoint) + "'",
            "s.NewClassName = 'TTextElement'",
            "s.ActualInterpretName = 'TMapPainter'",
            "s.ActualInterpret.Color = '" + Num(kText) + "'",
        };
        // One statement at a time, so that no error hides behind a later listing.
        for (const std::string& line : statements) {
            cl.Line = line;
            cl.DoIt();
            for (const std::string& r : cl.Results) EXPECT_EQ(r.rfind("ERROR", 0), std::string::npos) << line << ": " << r;
        }
        // Fetching the script from the renderer shows that the assignment to kreslic.Script took
        // effect. On null the assertion ends SetUp and the test body is skipped.
        script = universal->GetScript();
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(script->GetPassesCount(), 2);
        EXPECT_EQ(script->Error, 0);
    }
    // The target drawn afresh; a tile run copies its tiles onto it.
    void Draw(bool tiles) {
        universal->Tile = tiles;
        // Needed before each run: it wipes the previous drawing, and the region test counts on
        // white outside the frame.
        device->BeginOutput();
        universal->DoIt();
    }
    std::vector<std::uint8_t> Bytes() {
        std::vector<std::uint8_t> out;
        gfx::TBitmap* b = device->GetBitmap();
        // Copies just the Width() * 3 colour bytes of a row, without any padding, so pixel (x, y)
        // starts at (y * 600 + x) * 3 in the result.
        for (int y = 0; y < b->Height(); ++y) out.insert(out.end(), b->ScanLine(y), b->ScanLine(y) + b->Width() * 3);
        return out;
    }
    gfx::TColor Pixel(int x, int y) { return device->GetBitmap()->Canvas().Pixel(x, y); }
    void Save(const std::string& name) {
        const auto dir = std::filesystem::path(QUIRA_TEST_OUTPUT_DIR) / "render";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(device->GetBitmap()->SaveToFile((dir / name).string()));
    }

    TInterpretContainer* map = nullptr;
    TBitmapDevice* device = nullptr;
    TInterpretScript* script = nullptr;
};

TEST_F(MapTest, DrawsTheMapThroughTheScript) {
    Draw(false);
    Save("map.png");
    EXPECT_EQ(Pixel(80, 200), kField);  // in the field
    EXPECT_EQ(Pixel(190, 160), gfx::clWhite);  // in its hole
    EXPECT_EQ(Pixel(440, 200), kWood);  // the wood has its own renderer
    EXPECT_EQ(Pixel(300, 380), kRoad);  // the road's apex (model y 20), drawn over the areas
    EXPECT_EQ(Pixel(80, 100), kPoint);  // a point
    bool text = false;
    // Glyph shapes depend on the font, so one pixel of exactly the text colour anywhere in the 80
    // × 25 box is enough.
    for (int y = 150; y < 175 && !text; ++y)
        for (int x = 380; x < 460 && !text; ++x) text = Pixel(x, y) == kText;
    EXPECT_TRUE(text);
    // The map's extent grew with its children.
    EXPECT_DOUBLE_EQ(map->GetMinX(), 20);
    EXPECT_DOUBLE_EQ(map->GetMaxY(), 380);
}

TEST_F(MapTest, TilesGiveTheSamePixelsAsTheDirectDrawing) {
    Draw(false);
    const auto direct = Bytes();
    // Stripes: 720,000 and 360,000 bytes cannot be had, 180,000 can: four stripes of 100 rows.
    auto* stripes = new TTileDevice();
    universal->SetTileDevice(stripes);
    tile_memory::BitmapLimit = 200000;
    // Drops what was posted earlier, so the texts compared below come from the tiled run alone.
    quira_messages::Clear();
    Draw(true);
    std::vector<std::string> texts;
    for (const TPosted& p : DrainPosted())
        if (!p.text.empty()) texts.push_back(p.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"TILE... Počet dlaždic 4", "Inicializace....", "Interpretace 1. dlaždice z 4",
                                               "Interpretace 2. dlaždice z 4", "Interpretace 3. dlaždice z 4",
                                               "Interpretace 4. dlaždice z 4"}));
    Save("map_stripes.png");
    EXPECT_TRUE(stripes->Finished);
    EXPECT_EQ(stripes->TileCount, 4);
    EXPECT_EQ(universal->GetDevice(), device);
    EXPECT_TRUE(Bytes() == direct);

    // A grid of transparent tiles over a region; the rest of the target stays as cleared.
    auto* grid = new TTransparentTileDevice();
    universal->SetTileDevice(grid);
    EXPECT_EQ(universal->GetTileDevice(), grid);
    std::unique_ptr<TRectEntity> frame(Named(new TRectEntity(), "ramec", {{100, 60}, {500, 340}}));
    universal->SetFrameElement(frame.get());
    // The region of 400 × 280 pixels takes 336,000 bytes at three per pixel, so two tiles within
    // this limit could not cover it.
    tile_memory::BitmapLimit = 100000;
    Draw(true);
    Save("map_region.png");
    EXPECT_GT(grid->TileCount, 2);
    const auto region = Bytes();
    int differing = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x) {
            // Model y 60..340 becomes rows 400 - 340 = 60 to 400 - 60 = 340, so the frame's
            // numbers serve unchanged as pixel limits.
            const bool inside = x >= 100 && x < 500 && y >= 60 && y < 340;
            for (int k = 0; k < 3; ++k) {
                const std::size_t i = (static_cast<std::size_t>(y) * 600 + x) * 3 + k;
                // Outside the frame each colour byte must be 255, the white page.
                differing += region[i] != (inside ? direct[i] : 255);
            }
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(MapTest, ALayerAtTransparency25IsBlended) {
    auto* layer = Named(new TInterpretLayer(), "jezera");
    layer->SetInterpretName("TMapPainter");
    layer->SetLayerClassName("TAreaElement");
    layer->SetColor(static_cast<std::int32_t>(kLake));
    layer->Transparency = 25;
    // The lake covers the field's corner up to x 280 and bare page just right of it, giving one
    // sample point over each.
    layer->SetNextElement(Named(new TAreaElement(), "jezero", {{250, 250}, {250, 390}, {420, 390}, {420, 250}}));
    map->SetNextElement(layer);
    universal->SetTileDevice(new TTransparentTileDevice());
    Draw(true);
    Save("map_layer.png");
    // The layer draws in both passes, each blending its colour into what lies below.
    auto blend = [](int o, int n) { return n * 75 / 100 + o * 25 / 100; };
    // Each product is cut to an integer on its own, as in 255 * 25 / 100 = 63, and the second pass
    // blends over the first result. Over white, red goes 255, 63, 15 and blue goes 255, 213, 203.
    auto twice = [&](gfx::TColor below, int shift) {
        const int o = static_cast<int>((below >> shift) & 0xFF), n = static_cast<int>((kLake >> shift) & 0xFF);
        return blend(blend(o, n), n);
    };
    // Shifts 0, 8 and 16 take out red, green and blue. Over the field the result is (3, 10, 191).
    auto expect = [&](gfx::TColor below) {
        return gfx::RGB(twice(below, 0), twice(below, 8), twice(below, 16));
    };
    EXPECT_EQ(Pixel(310, 100), expect(gfx::clWhite));
    // Over the field the blend keeps some of its green.
    EXPECT_EQ(Pixel(270, 60), expect(kField));
}

}  // namespace
