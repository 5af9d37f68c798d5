#pragma once
// Renderers: recursors bound to a drawing device. A renderer walks an element graph from its
// Input and hands every element to those of its sub-renderers (its tools) that accept it. The
// universal renderer drives a whole map: it picks the renderer of each element through a
// renderer script or through display layers, can draw tile by tile, yields to the window
// system every 200 ms and stops on request (BreakWork).
//
// Renderer classes that draw derive from TInterpret, are registered so that scripts and layers
// can create them by class name, draw on GetDevice() between BeginDraw and EndDraw and answer
// through LetGoInside whether the universal renderer descends into what they drew.
#include <cstdint>
#include <string>

#include "framework/devices/devices.h"
#include "framework/geometry/graphic_elements.h"
#include "framework/tools/recursor.h"
#include "framework/tools/small_tools.h"
#include "platform/rtl/exception.h"

class TInterpretScript;

// Raised inside a run to stop it; the run catches it.
class EBreakInterpret : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class TInterpret : public Derive<TInterpret, TRecursor> {
public:
    // Calls Init; a subclass's own constructor does its set-up (a constructor reaches only
    // this class's Init).
    TInterpret();
    explicit TInterpret(TEnvelopeTag t) : Derive(t) {}

    bool NoRect = false;
    bool NoResetReviewByELement = false;

    TDevice* GetDevice() const { return As<TDevice>(ObjectOfReferenceNumber(device_)); }
    // A held device is unlinked, not freed; the new one becomes a child.
    virtual void SetDevice(TDevice* device);
    void SetNextSubInterpret(TInterpret* r) { AddTool(r); }

    virtual void Output(TElement*) {}
    virtual bool Accepts(TElement* e) { return e != nullptr; }
    virtual void Init() {}
    virtual void ClearSubRenderers() { GetTools()->FreeAll(); }
    // Clears the stop and busy flags, takes the device and passes it to every sub-renderer.
    virtual void BeginDraw(TDevice* device);
    virtual void EndDraw();
    virtual void BeforeRun() {}
    virtual void AfterRun() {}
    // False: after drawing an element the universal renderer does not descend into it.
    virtual bool LetGoInside(TElement*) { return false; }
    // Code 34: one run; the message's Data, when set, is the input of that run.
    virtual void HandleDrawMessage(TQuiraMessage*& msg, bool& handled);
    // Code 35: a redraw around the message's Data.
    virtual void HandleReviewMessage(TQuiraMessage*&, bool&) {}

    void HandleMessage(TQuiraMessage*& msg, bool& handled) override;
    // Sets this renderer's flag to Value and every sub-renderer's to true, whatever Value is.
    void SetBreakWork(bool value) override;
    // The run: nothing while Busy; any error (a stop among them) ends it quietly, without
    // AfterRun; Busy and BreakWork are false afterwards.
    void DoIt() override;
    bool GoInside(TElement* e) override { return As<TEntity>(e) != nullptr; }
    bool VisitBefore(TElement*) override { return true; }
    void Process(TElement* e) override;

    static void Publish(TPublisher<TInterpret>& p);

protected:
    // Sets every sub-renderer's stop flag.
    void StopSubRenderers();
    std::int32_t device_ = 0;
};

// A display layer: a rect entity whose children are the elements it shows, drawn by its own
// renderer (owned, not a child) when it has one and a layer class.
class TInterpretLayer : public Derive<TInterpretLayer, TRectEntity> {
public:
    using Derive::Derive;
    ~TInterpretLayer() override;

    std::string LayerType;
    std::string Path;
    std::int32_t Color = 0;
    bool UseColor = false;
    std::int32_t Symbol = 0;
    bool UseSymbol = false;
    bool SwitchedOff = false;
    double MinScaleNumber = 0;
    double MaxScaleNumber = 0;
    double VirtualScale = 0;
    double BackVirtualScale = 0;
    bool AsText = false;
    std::int32_t Transparency = 0;

    TInterpret* GetInterpret() const { return interpret_; }
    // Frees the previous renderer and hands the layer's colour and symbol to the new one.
    virtual void SetInterpret(TInterpret* r);
    virtual void SetAsText(bool v) { AsText = v; }
    std::string GetInterpretName() const;
    // A renderer of the registered class of that name; an unknown name leaves none.
    void SetInterpretName(const std::string& name);
    TClass GetLayerClass() const { return layerClass_; }
    std::string GetLayerClassName() const;
    void SetLayerClassName(const std::string& name);
    void SetColor(std::int32_t v);
    void SetSymbol(std::int32_t v);
    void SetUseColor(bool v);
    void SetUseSymbol(bool v);
    // Shown: on, not wholly transparent and the scale strictly inside the bounds that are set.
    bool IsShownAt(double scale) const;

    static void Publish(TPublisher<TInterpretLayer>& p);

private:
    TInterpret* interpret_ = nullptr;
    TClass layerClass_ = nullptr;
};

// A container of layers whose extent grows with every rect entity appended.
class TInterpretContainer : public Derive<TInterpretContainer, TRectEntity> {
public:
    using Derive::Derive;
    void SetNextElement(TElement* element) override;
};

class TUniversalInterpret : public Derive<TUniversalInterpret, TInterpret> {
public:
    using Derive::Derive;

    bool CanGoInside = false;
    std::int16_t Counter = 0;
    bool Tile = false;
    bool TilePart = false;
    bool InterpretByLayer = false;

    TTickElement* GetTimer();
    TInterpretScript* GetScript() const;
    // Frees the previous script.
    void SetScript(TInterpretScript* script);
    TInterpret* GetInterpret() const { return As<TInterpret>(ObjectOfReferenceNumber(interpret_)); }
    void SetInterpret(TInterpret* r) { interpret_ = ReferenceNumberOf(r); }
    // Created on first use as a transparent tile device; only tile devices are accepted.
    TTileDevice* GetTileDevice();
    void SetTileDevice(TTileDevice* device);
    void SetFrameElement(TElement* e);

    void SetBreakWork(bool value) override;
    // Without Tile the passes of the script; with Tile the passes once per tile.
    void DoIt() override;
    bool GoInside(TElement* e) override;
    bool VisitBefore(TElement* e) override;
    bool VisitAfter(TElement* e) override;
    void Process(TElement* e) override;
    void BeforeRun() override;
    void AfterRun() override;
    void HandleDrawMessage(TQuiraMessage*& msg, bool& handled) override;
    void HandleReviewMessage(TQuiraMessage*& msg, bool& handled) override;

    static void Publish(TPublisher<TUniversalInterpret>& p);

private:
    // One run per pass of the script; nothing without a script or passes.
    void RunPasses();
    void RunTiles();
    void Yield();
    double ProjectionScale() const;
    std::int32_t timer_ = 0, script_ = 0, interpret_ = 0, tileDevice_ = 0;
    TClass layerClass_ = nullptr;
};

// Registers TInterpret, the layer classes, TUniversalInterpret and the script classes, once.
void RegisterInterpretClasses();
