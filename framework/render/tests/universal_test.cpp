/*
 * Runs the universal renderer over small trees and checks which elements it reaches, in what
 * order, and what state it leaves behind. The painter's log gives the walk, its hook lets a test
 * interfere in the middle of a run, and the recording canvas keeps the fills and bitmap copies
 * that reach the output. Runs start from DoIt or from a message passed to HandleMessage. Several
 * tests also check that the device, input, virtual scale or print rectangle is put back
 * afterwards.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "framework/devices/tests/posted_messages.h"
#include "framework/render/tests/render_fixture.h"
#include "framework/tools/small_tools.h"
#include "platform/os/system_info.h"

namespace {

using Names = std::vector<std::string>;

// The universal renderer on a device over a recording canvas.
class UniversalTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        device = new TCanvasDevice();
        ShowPixels(*device);
        // The device is given a pointer to a fixture member, which is still alive when TearDown
        // destroys the world.
        device->SetCanvas(&canvas);
        universal->SetDevice(device);
    }
    TAreaElement* Area(TEntity* owner, const std::string& name, double x = 100, double y = 100) {
        // A triangle whose extent is 20 × 20 with (x, y) as its lowest corner.
        auto* a = Named(new TAreaElement(), name, {{x, y}, {x, y + 20}, {x + 20, y + 20}});
        owner->SetNextElement(a);
        return a;
    }
    TInterpretLayer* Layer(const std::string& name) {
        auto* layer = Named(new TInterpretLayer(), name);
        layer->SetInterpretName("TMapPainter");
        layer->SetLayerClassName("TAreaElement");
        root->SetNextElement(layer);
        return layer;
    }
    gfx::TRecordingCanvas canvas{96, {0, 0, 600, 400}};
    TCanvasDevice* device = nullptr;
};

TEST_F(UniversalTest, WithoutAScriptNothingIsDrawnEvenWithLayers) {
    Area(root, "plocha");
    Area(Layer("vrstva"), "ve_vrstve");
    universal->DoIt();
    EXPECT_TRUE(TMapPainter::drawn.empty());
    // With a script of one empty pass the layer draws its own elements.
    universal->SetScript(new TInterpretScript());
    // A new script has no passes, so one is asked for. It holds no items, which is why plocha
    // outside the layer is still not drawn.
    universal->GetScript()->SetPassesCount(1);
    universal->DoIt();
    EXPECT_EQ(TMapPainter::drawn, Names{"ve_vrstve"});
}

TEST_F(UniversalTest, HiddenLayersAreNotEntered) {
    struct Case {
        const char* what;
        std::function<void(TInterpretLayer&)> set;
        bool shown;
    };
    // Both scale limits are exclusive: at 5000 a minimum or a maximum of exactly 5000 hides the
    // layer, while 1000 < 5000 < 10000 shows it.
    const Case cases[] = {
        {"transparency 100", [](TInterpretLayer& l) { l.Transparency = 100; }, false},
        {"switched off", [](TInterpretLayer& l) { l.SwitchedOff = true; }, false},
        {"minimum 10000 at 5000", [](TInterpretLayer& l) { l.MinScaleNumber = 10000; }, false},
        {"maximum 5000 at 5000", [](TInterpretLayer& l) { l.MaxScaleNumber = 5000; }, false},
        {"minimum 5000 at 5000", [](TInterpretLayer& l) { l.MinScaleNumber = 5000; }, false},
        {"inside 1000 to 10000", [](TInterpretLayer& l) { l.MinScaleNumber = 1000, l.MaxScaleNumber = 10000; }, true},
    };
    universal->SetScript(new TInterpretScript());
    universal->GetScript()->SetPassesCount(1);
    device->GetProjection()->SetScale(5000);
    device->GetProjection()->VirtualScale = 1234;
    for (const Case& c : cases) {
        // Removes the layer of the previous case, which would otherwise be walked again and spoil
        // the count.
        root->FreeAll();
        TMapPainter::drawn.clear();
        TInterpretLayer* layer = Layer("vrstva");
        layer->VirtualScale = 777;
        Area(layer, "ve_vrstve");
        c.set(*layer);
        double seen = 0;
        // The layer's virtual scale is in force only while its elements are drawn, so it has to be
        // read from inside the run. For a hidden layer the hook is not called and seen stays 0.
        TMapPainter::onDraw = [&](TElement*) { seen = device->GetProjection()->VirtualScale; };
        universal->DoIt();
        EXPECT_EQ(TMapPainter::drawn.size(), c.shown ? 1u : 0u) << c.what;
        if (c.shown) {
            EXPECT_EQ(seen, 777) << c.what;
        }
        // The projection's own virtual scale comes back, drawn or not.
        EXPECT_EQ(device->GetProjection()->VirtualScale, 1234) << c.what;
    }
}

TEST_F(UniversalTest, NoDescentAfterDrawingUnlessTheRendererLetsGoInside) {
    auto* group = Named(new TRectEntity(), "skupina");
    root->SetNextElement(group);
    Area(group, "plocha");
    TInterpretScript* script = ScriptFor("TRectEntity");
    universal->DoIt();
    EXPECT_EQ(TMapPainter::drawn, Names{"skupina"});
    TMapPainter::drawn.clear();
    script->SetFindClassName("TRectEntity");
    static_cast<TMapPainter*>(script->GetActualInterpret())->Inside = true;
    universal->DoIt();
    // The script has no item for TAreaElement; the area is drawn because it descends from
    // TRectEntity, whose item answers for it as well.
    EXPECT_EQ(TMapPainter::drawn, (Names{"skupina", "plocha"}));
}

TEST_F(UniversalTest, AStopEndsOnlyThePassInProgress) {
    for (const char* name : {"a1", "a2", "a3"}) Area(root, name);
    ScriptFor("TAreaElement", 2);
    bool stopped = false;
    bool busySeen = false;
    TMapPainter::onDraw = [&](TElement* e) {
        busySeen = universal->Busy;
        // If a busy renderer accepted this call, the hook would start run after run without end.
        universal->DoIt();  // a second request while busy does nothing
        // The stop is requested once, in the first pass. The hook runs after a2 is logged, so that
        // pass gives a1, a2 and the second gives all three.
        if (e->GetName() == "a2" && !stopped) {
            stopped = true;
            universal->SetBreakWork(true);
        }
    };
    universal->DoIt();
    EXPECT_TRUE(busySeen);
    EXPECT_EQ(TMapPainter::drawn, (Names{"a1", "a2", "a1", "a2", "a3"}));
    EXPECT_FALSE(universal->Busy);
    EXPECT_FALSE(universal->BreakWork);
}

TEST_F(UniversalTest, StoppingSetsEverySubRendererWhateverTheValue) {
    auto* sub = new TMapPainter();
    universal->SetNextSubInterpret(sub);
    // Even false sets the sub-renderer's flag to true; the argument decides the universal
    // renderer's own flag only.
    universal->SetBreakWork(false);
    EXPECT_FALSE(universal->BreakWork);
    EXPECT_TRUE(sub->BreakWork);
    // The run's own clearing leaves the sub-renderers alone.
    universal->BeginDraw(device);
    EXPECT_FALSE(universal->BreakWork);
    // BeginDraw leaves the sub-renderer's flag, true until now, at false and gives it the device,
    // which EndDraw takes away again.
    EXPECT_FALSE(sub->BreakWork);
    EXPECT_EQ(sub->GetDevice(), device);
    universal->EndDraw();
    EXPECT_EQ(sub->GetDevice(), nullptr);
}

TEST_F(UniversalTest, AReviewNearThePageEdgeRedrawsOnlyTheVisibleGrownExtent) {
    TAreaElement* edge = Area(root, "u_okraje", 580, 100);
    Area(root, "jinde", 100, 100);
    ScriptFor("TAreaElement");
    auto* msg = new TQuiraMessage(35, nullptr, universal, edge);
    bool handled = false;
    universal->HandleMessage(msg, handled);
    EXPECT_TRUE(handled);
    // The handler has detached the element from the message by the time it returns.
    EXPECT_EQ(msg->GetData(), nullptr);
    delete msg;
    // Grown by 10 to 570..610 × 90..130, cut at the page's right edge.
    std::vector<gfx::TRect> fills;
    for (const auto& op : canvas.ops)
        if (op.kind == gfx::TRecordingCanvas::Kind::Fill) fills.push_back(op.rect);
    ASSERT_EQ(fills.size(), 1u);
    // Model y 90..130 becomes rows 400 - 130 = 270 to 400 - 90 = 310, and the right edge 610 is
    // cut to the page width of 600.
    EXPECT_EQ(fills[0], (gfx::TRect{570, 270, 600, 310}));
    // The run walks everything; the print rectangle clips what lies outside.
    EXPECT_EQ(TMapPainter::drawn, (Names{"u_okraje", "jinde"}));
    // The narrowed print rectangle was for that run only; left in place it would clip later
    // drawing.
    EXPECT_FALSE(device->GetPage()->ClipToPrintRect);
    EXPECT_EQ(device->GetPage()->PrintRect, device->GetPage()->PageRect);

    // Code 34 with an element draws that element only.
    TMapPainter::drawn.clear();
    msg = new TQuiraMessage(34, nullptr, universal, edge);
    universal->HandleMessage(msg, handled);
    delete msg;
    EXPECT_EQ(TMapPainter::drawn, Names{"u_okraje"});
    // The single element served as input for that run only, and root is the input again.
    EXPECT_EQ(universal->GetInput(), root);
}

TEST_F(UniversalTest, EachTimerTickPostsProgressAndFlushesThePartialTile) {
    for (const char* name : {"a1", "a2", "a3"}) Area(root, name);
    ScriptFor("TAreaElement", 1, gfx::RGB(1, 2, 3));
    universal->Tile = true;
    universal->TilePart = true;
    // Each drawn area moves the clock by 10, more than this interval, so three areas give exactly
    // three ticks.
    universal->GetTimer()->Interval = 5;
    // The clock moves only while an area is drawn, so a loaded machine adds no tick.
    static std::uint32_t now;
    now = 1000;
    TTickElement::Clock = [] { return now; };
    TMapPainter::onDraw = [](TElement*) { now += 10; };
    quira_messages::Clear();
    universal->DoIt();
    // Clock is shared by all tick elements, so the system clock must be put back before another
    // test runs.
    TTickElement::Clock = &os::GetTickCount;
    int ticks = 0, ends = 0;
    for (const TPosted& p : DrainPosted()) {
        // Each message with code 52 counts as one tick; code 3 is expected once for the whole run.
        ticks += p.code == 52;
        ends += p.code == 3;
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(ends, 1);
    // Three partial copies and the final one of the single tile.
    int copies = 0;
    for (const auto& op : canvas.ops) copies += op.kind == gfx::TRecordingCanvas::Kind::Draw;
    EXPECT_EQ(copies, 4);
    EXPECT_EQ(universal->GetDevice(), device);
}

}  // namespace
