/*
 * Gives each renderer test a fresh world with a universal renderer in it, and a painter that logs
 * every element it processes. A test adds elements under root, maps their classes to painters with
 * ScriptFor or by hand, runs the renderer and compares the static log or the device's output. The
 * log and the hook are shared by all painters and outlive a test, so SetUp and TearDown reset
 * them.
 */
#pragma once
// A renderer that draws what it is given (areas, polylines, points, texts) in its colour, and a
// world with a universal renderer on a device, for the renderer tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/geometry/geometry_elements.h"
#include "framework/registry/class_registry.h"
#include "framework/render/interpret_script.h"
#include "framework/script/command_line.h"
#include "framework/world/messages.h"
#include "framework/world/world.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/service/ui_service.h"

class TMapPainter : public Derive<TMapPainter, TInterpret> {
public:
    using Derive::Derive;
    std::int32_t Color = 0;
    bool UseColor = false;
    std::int32_t Symbol = 0;
    bool UseSymbol = false;
    // Returned by LetGoInside: when true, the walk goes on into the children of an element that
    // has been drawn.
    bool Inside = false;

    // Names of the elements drawn, in order, by every painter; and a hook run before drawing.
    static inline std::vector<std::string> drawn;
    static inline std::function<void(TElement*)> onDraw;

    bool GoInside(TElement*) override { return false; }
    bool LetGoInside(TElement*) override { return Inside; }
    void Process(TElement* e) override {
        TDevice* d = GetDevice();
        // Without a device or an element nothing is logged either, so the log lists just the
        // elements that reached this point with both.
        if (!d || !e) return;
        drawn.push_back(e->GetName());
        if (onDraw) onDraw(e);
        const auto c = static_cast<gfx::TColor>(Color);
        // An element of none of the four kinds, such as a plain TRectEntity group, is logged but
        // leaves no mark on the device.
        if (As<TAreaElement>(e)) {
            d->SetPen({c, 1, gfx::TPenStyle::Clear});
            d->SetBrush({c, gfx::TBrushStyle::Solid});
            d->DrawArea(e);
        } else if (As<TPolyLineElement>(e)) {
            d->SetPen({c, 3, gfx::TPenStyle::Solid});
            d->DrawPolyline(e);
        } else if (auto* t = As<TTextElement>(e)) {
            gfx::TFont f;
            f.Name = "Arial";
            f.SetSize(14);
            f.Color = c;
            d->SetFont(f);
            d->SetFontAngle(t->Angle);
            d->TextOut(t->Text, t->GetMinX(), t->GetMaxY());
        } else if (auto* p = As<TPointElement>(e)) {
            d->SetPen({c, 1, gfx::TPenStyle::Solid});
            d->SetBrush({c, gfx::TBrushStyle::Solid});
            // A square reaching 3 units each way from the point; the top edge is y + 3 because
            // model y grows upwards.
            d->Rectangle(p->GetMinX() - 3, p->GetMinY() + 3, p->GetMinX() + 3, p->GetMinY() - 3);
        }
    }
    static void Publish(TPublisher<TMapPainter>& p) {
        p.Prop("Color", &TMapPainter::Color);
        p.Prop("UseColor", &TMapPainter::UseColor);
        p.Prop("Symbol", &TMapPainter::Symbol);
        p.Prop("UseSymbol", &TMapPainter::UseSymbol);
        p.Prop("Inside", &TMapPainter::Inside);
    }
};

using TPoints = std::vector<std::pair<double, double>>;

template <class T>
T* Named(T* e, const std::string& name, const TPoints& pts = {}) {
    e->SetName(name);
    // Points are added only to types derived from TRectEntity, and AddWithBounds grows the extent
    // with each one. For other types pts is ignored.
    if constexpr (std::is_base_of_v<TRectEntity, T>)
        for (auto [x, y] : pts) e->AddWithBounds(new T2DCoordinate(x, y));
    return e;
}

// One model unit per pixel on a 600 × 400 page centred on (300, 200).
inline void ShowPixels(TDevice& device) {
    // At 96 dots per inch a pixel is 25.4 / 96 = 0.2646 mm wide, so a scale of about 1 : 3780
    // shows one metre as one pixel.
    device.GetProjection()->SetScale(96 * 1000 / 25.4);
    device.GetProjection()->SetCenter(300, 200);
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfx::EnsureGuiApplication();
        RegisterRunTimeClasses();
        RegisterGeometryClasses();
        RegisterCommandLineClasses();
        RegisterInterpretClasses();
        // The registry outlives a test while SetUp runs for each, so the painter is registered
        // only if it is not there yet.
        if (!FindElementClass("TMapPainter")) RegisterElementClass<TMapPainter>();
        quira_messages::Clear();
        world = std::make_unique<TWorld>();
        SetWorld(world.get());
        model = world->GetObjectModel();
        // Command statements reach the renderer as WORLD.ObjectModel.kreslic, so changing this
        // name breaks them.
        universal = Named(new TUniversalInterpret(), "kreslic");
        model->SetNextElement(universal);
        root = Named(new TOwnerEntity(), "koren");
        model->SetNextElement(root);
        universal->SetInput(root);
        TMapPainter::drawn.clear();
        TMapPainter::onDraw = nullptr;
    }
    void TearDown() override {
        // A hook may capture locals of the finished test by reference, so it must go before
        // anything else can draw.
        TMapPainter::onDraw = nullptr;
        tile_memory::BitmapLimit = 0;
        // Clears the global pointer before the world it points to is destroyed.
        SetWorld(nullptr);
        world.reset();
        quira_messages::Clear();
    }
    // A script of Passes passes whose pass 0 maps the class to a new painter of that colour.
    TInterpretScript* ScriptFor(const std::string& className, int passes = 1, gfx::TColor color = 0) {
        auto* script = new TInterpretScript();
        universal->SetScript(script);
        script->SetPassesCount(passes);
        // Every pass gets its own item and painter, so two passes draw a matching element twice.
        // The last pass stays selected afterwards.
        for (int i = 0; i < passes; ++i) {
            script->SetPass(i);
            script->SetNewClassName(className);
            script->SetActualInterpretName("TMapPainter");
            static_cast<TMapPainter*>(script->GetActualInterpret())->Color = static_cast<std::int32_t>(color);
        }
        return script;
    }

    ui::ScriptedServices services;
    std::unique_ptr<TWorld> world;
    TObjectModel* model = nullptr;
    TUniversalInterpret* universal = nullptr;
    TOwnerEntity* root = nullptr;
};
