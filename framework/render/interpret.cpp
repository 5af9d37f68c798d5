/*
 * Draws an element graph by running renderers over it. A draw message or a direct DoIt starts a
 * run; TInterpret::DoIt wraps the inherited walk in BeforeRun and AfterRun, and Process hands
 * elements on to other renderers. The universal renderer repeats such a run for each script pass,
 * and with Tile for each tile, taking the renderer from the script or from the display layer being
 * visited. Busy, BreakWork and the current device are the shared state: Busy keeps out a second
 * run while window messages are handled, and BreakWork ends one through an exception. BeginDraw
 * has to give a renderer its device before it runs, and EndDraw takes it back.
 */
#include "framework/render/interpret.h"

#include <algorithm>

#include "framework/registry/class_registry.h"
#include "framework/render/interpret_script.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

// TInterpret -------------------------------------------------------------------------------------

TInterpret::TInterpret() { Init(); }

// Setting the device already held returns early, so it is neither unlinked nor added as a child a
// second time.
void TInterpret::SetDevice(TDevice* device) {
    TDevice* held = GetDevice();
    if (held == device) return;
    if (held) SetElementToRemove(held);
    device_ = ReferenceNumberOf(device);
    if (device) SetNextElement(device);
}

void TInterpret::BeginDraw(TDevice* device) {
    // A run's own clearing: the flags directly, so that it never stops the sub-renderers.
    BreakWork = false;
    Busy = false;
    SetDevice(device);
    for (int i = 0; i < ToolCount(); ++i)
        if (auto* r = As<TInterpret>(ToolAt(i))) r->BeginDraw(device);
}

// Counterpart of BeginDraw: a null device drops the child link in this renderer and then,
// recursively, in its sub-renderers. The flags stay as they are.
void TInterpret::EndDraw() {
    SetDevice(nullptr);
    for (int i = 0; i < ToolCount(); ++i)
        if (auto* r = As<TInterpret>(ToolAt(i))) r->EndDraw();
}

void TInterpret::StopSubRenderers() {
    // The try block is the loop body, so a tool that throws does not keep the later ones from
    // being stopped.
    for (int i = 0; i < ToolCount(); ++i) try {
            if (TTool* t = ToolAt(i)) t->SetBreakWork(true);
        } catch (...) {
        }
}

void TInterpret::SetBreakWork(bool value) {
    BreakWork = value;
    StopSubRenderers();
}

void TInterpret::DoIt() {
    // Messages handled in the middle of a run can lead back here; the second call must not disturb
    // the walk in progress.
    if (Busy) return;
    Busy = true;
    try {
        BeforeRun();
        TRecursor::DoIt();
        AfterRun();
    } catch (...) {
        // A stop or any failure ends the run quietly.
    }
    // Placed after the catch so that success and failure both pass here. If Busy stayed true,
    // every later DoIt would return at once.
    Busy = false;
    BreakWork = false;
}

// All accepting sub-renderers run, not just the first, each with the element as its own input.
// Their DoIt swallows errors, so one that fails does not keep the next from its turn.
void TInterpret::Process(TElement* e) {
    for (int i = 0; i < ToolCount(); ++i) {
        auto* r = As<TInterpret>(ToolAt(i));
        if (!r || !r->Accepts(e)) continue;
        r->SetInput(e);
        r->DoIt();
        Output(r->GetOutput());
    }
}

void TInterpret::HandleMessage(TQuiraMessage*& msg, bool& handled) {
    TRecursor::HandleMessage(msg, handled);
    // The message is passed by reference, so the inherited handler can have cleared it; both
    // conditions are tested again before the code is read.
    if (handled || !msg) return;
    if (msg->Message == 34)
        HandleDrawMessage(msg, handled);
    else if (msg->Message == 35)
        HandleReviewMessage(msg, handled);
}

void TInterpret::HandleDrawMessage(TQuiraMessage*& msg, bool& handled) {
    handled = true;
    // The message already counts as handled here, so a draw request that arrives during a run is
    // dropped, not queued. Going on would also replace the input of the run in progress.
    if (Busy) return;
    TElement* data = msg ? msg->GetData() : nullptr;
    if (!data) {
        DoIt();
        return;
    }
    // The element from the message serves for one run only. The standing input is put back
    // afterwards, and since DoIt ends quietly on errors, a failed run gets that far too.
    TElement* input = GetInput();
    SetInput(data);
    DoIt();
    SetInput(input);
}

void TInterpret::Publish(TPublisher<TInterpret>& p) {
    p.Unit("Interpret");
    p.Prop("Device", &TInterpret::GetDevice, &TInterpret::SetDevice);
    p.Write("NextSubInterpret", &TInterpret::SetNextSubInterpret);
    p.Prop("NoRect", &TInterpret::NoRect);
    p.Prop("NoResetReviewByELement", &TInterpret::NoResetReviewByELement);
}

// TInterpretLayer --------------------------------------------------------------------------------

TInterpretLayer::~TInterpretLayer() { delete interpret_; }

void TInterpretLayer::SetInterpret(TInterpret* r) {
    // Without this test, setting the same renderer again would delete it and keep a dangling
    // pointer.
    if (r == interpret_) return;
    delete interpret_;
    interpret_ = r;
    if (!r) return;
    // The setters are called with the layer's own values just for their side effect of handing
    // them over. They write to interpret_, so it must already hold the new renderer.
    SetColor(Color);
    SetSymbol(Symbol);
    SetUseColor(UseColor);
    SetUseSymbol(UseSymbol);
}

std::string TInterpretLayer::GetInterpretName() const { return interpret_ ? interpret_->ClassName() : std::string(); }

// A name equal to the present renderer's class, ignoring case, keeps that renderer and its
// settings. If no renderer can be created for the name, the present one stays as well.
void TInterpretLayer::SetInterpretName(const std::string& name) {
    if (interpret_ && rtl::AnsiSameText(interpret_->ClassName(), name)) return;
    TClass cls = FindElementClass(name);
    TElement* created = cls && cls->InheritsFrom(ClassOf<TInterpret>()) ? CreateElement(cls) : nullptr;
    if (created) SetInterpret(static_cast<TInterpret*>(created));
}

std::string TInterpretLayer::GetLayerClassName() const { return layerClass_ ? layerClass_->Name() : std::string(); }

// When no class is found, the layer has no layer class, and VisitBefore then does not use the
// layer's renderer even if one is set.
void TInterpretLayer::SetLayerClassName(const std::string& name) { layerClass_ = FindElementClass(name); }

// The renderer takes the layer's settings by name; a renderer without them ignores them.
namespace {

void HandOver(TInterpret* r, const char* name, std::int32_t v) {
    if (r && r->HasProperty(name)) r->SetPropertyInteger(name, v);
}

void HandOver(TInterpret* r, const char* name, bool v) {
    if (r && r->HasProperty(name)) r->SetPropertyBoolean(name, v);
}

}  // namespace

// The value is kept in the layer even without a renderer, so that SetInterpret can pass it on
// later. The three setters below work the same way.
void TInterpretLayer::SetColor(std::int32_t v) {
    Color = v;
    HandOver(interpret_, "COLOR", v);
}

void TInterpretLayer::SetSymbol(std::int32_t v) {
    Symbol = v;
    HandOver(interpret_, "SYMBOL", v);
}

void TInterpretLayer::SetUseColor(bool v) {
    UseColor = v;
    HandOver(interpret_, "USECOLOR", v);
}

void TInterpretLayer::SetUseSymbol(bool v) {
    UseSymbol = v;
    HandOver(interpret_, "USESYMBOL", v);
}

// A bound of 0 means no bound. With a minimum of 1000 and a maximum of 5000, scale 1001 is shown
// while 1000 and 5000 are not. Only a Transparency of exactly 100 hides the layer.
bool TInterpretLayer::IsShownAt(double scale) const {
    return !SwitchedOff && Transparency != 100 && (MinScaleNumber == 0 || scale > MinScaleNumber) &&
           (MaxScaleNumber == 0 || scale < MaxScaleNumber);
}

void TInterpretLayer::Publish(TPublisher<TInterpretLayer>& p) {
    p.Unit("Interpret");
    p.Prop("LayerClassName", &TInterpretLayer::GetLayerClassName, &TInterpretLayer::SetLayerClassName);
    p.Prop("LayerType", &TInterpretLayer::LayerType);
    p.Prop("Path", &TInterpretLayer::Path);
    // Reads take the field, writes go through the setter, so that a change made by property name
    // also reaches the layer's renderer.
    p.Prop("Color", [](TInterpretLayer& l) { return l.Color; }, &TInterpretLayer::SetColor);
    p.Prop("UseColor", [](TInterpretLayer& l) { return l.UseColor; }, &TInterpretLayer::SetUseColor);
    p.Prop("Symbol", [](TInterpretLayer& l) { return l.Symbol; }, &TInterpretLayer::SetSymbol);
    p.Prop("UseSymbol", [](TInterpretLayer& l) { return l.UseSymbol; }, &TInterpretLayer::SetUseSymbol);
    p.Prop("SwitchedOff", &TInterpretLayer::SwitchedOff);
    p.Prop("Interpret", &TInterpretLayer::GetInterpret, &TInterpretLayer::SetInterpret).Stored(false);
    p.Prop("InterpretName", &TInterpretLayer::GetInterpretName, &TInterpretLayer::SetInterpretName);
    p.Prop("MinScaleNumber", &TInterpretLayer::MinScaleNumber);
    p.Prop("MaxScaleNumber", &TInterpretLayer::MaxScaleNumber);
    p.Prop("VirtualScale", &TInterpretLayer::VirtualScale);
    p.Prop("BackVirtualScale", &TInterpretLayer::BackVirtualScale);
    p.Prop("AsText", [](TInterpretLayer& l) { return l.AsText; }, &TInterpretLayer::SetAsText);
    p.Prop("Transparency", &TInterpretLayer::Transparency);
}

// An element that is not a rect entity is linked without touching the extent.
void TInterpretContainer::SetNextElement(TElement* element) {
    TRectEntity::SetNextElement(element);
    if (auto* r = As<TRectEntity>(element)) GetRectangle()->IncludeRect(r->GetRectangle());
}

// TUniversalInterpret ----------------------------------------------------------------------------

TTickElement* TUniversalInterpret::GetTimer() {
    // The timer is reused only while it is still a child of this renderer; otherwise a new one is
    // created and its number replaces the old.
    if (auto* t = As<TTickElement>(ObjectOfReferenceNumber(timer_)); t && IndexOf(t) >= 0) return t;
    auto* t = new TTickElement();
    t->Interval = 200;
    SetNextElement(t);
    timer_ = ReferenceNumberOf(t);
    return t;
}

TInterpretScript* TUniversalInterpret::GetScript() const { return As<TInterpretScript>(ObjectOfReferenceNumber(script_)); }

void TUniversalInterpret::SetScript(TInterpretScript* script) {
    TInterpretScript* old = GetScript();
    // Without this return, setting the same script again would free it and then link the freed
    // object.
    if (old == script) return;
    if (old) FreeElement(old);
    script_ = ReferenceNumberOf(script);
    if (script) SetNextElement(script);
}

TTileDevice* TUniversalInterpret::GetTileDevice() {
    if (auto* d = As<TTileDevice>(ObjectOfReferenceNumber(tileDevice_))) return d;
    auto* d = new TTransparentTileDevice();
    SetNextElement(d);
    tileDevice_ = ReferenceNumberOf(d);
    return d;
}

void TUniversalInterpret::SetTileDevice(TTileDevice* device) {
    if (!device) return;
    // The previous tile device is freed unless it is the one being set. A null device never gets
    // here, so it leaves the current one in use.
    if (TElement* old = As<TTileDevice>(ObjectOfReferenceNumber(tileDevice_)); old && old != device) FreeElement(old);
    tileDevice_ = ReferenceNumberOf(device);
    // A device that is already a child is not linked twice.
    if (IndexOf(device) < 0) SetNextElement(device);
}

// Creates the tile device if there is none yet, so the region can be set before the first tiled
// run. A tile device of another kind ignores the frame.
void TUniversalInterpret::SetFrameElement(TElement* e) {
    if (auto* d = As<TTransparentTileDevice>(GetTileDevice())) d->SetRegion(e);
}

void TUniversalInterpret::SetBreakWork(bool value) {
    TInterpret::SetBreakWork(value);
    // The current renderer may belong to a layer and so need not be among the tools that the
    // inherited method stops. An error in it must not reach the caller asking for the stop.
    if (TInterpret* r = GetInterpret()) try {
            r->SetBreakWork(true);
        } catch (...) {
        }
}

// Gives 0 without a device or projection. For IsShownAt a scale of 0 fails any positive minimum
// but meets any positive maximum.
double TUniversalInterpret::ProjectionScale() const {
    TDevice* d = GetDevice();
    return d && d->GetProjection() ? d->GetProjection()->Scale : 0;
}

// For elements other than layers this relies on CanGoInside, which Process sets from the answer of
// the renderer that drew the element.
bool TUniversalInterpret::GoInside(TElement* e) {
    if (auto* layer = As<TInterpretLayer>(e)) return layer->IsShownAt(ProjectionScale());
    return CanGoInside && As<TEntity>(e) != nullptr;
}

// Opens a visible layer; VisitAfter undoes each step taken here. Both use the same visibility
// test, which keeps BeginLayer and EndLayer in pairs.
bool TUniversalInterpret::VisitBefore(TElement* e) {
    auto* layer = As<TInterpretLayer>(e);
    if (!layer) return true;
    if (!layer->IsShownAt(ProjectionScale())) return false;
    TDevice* device = GetDevice();
    if (device) device->BeginLayer(layer->Transparency);
    if (layer->VirtualScale > 0 && device) {
        // The old value must be saved before it is overwritten: with 1000 in the projection and
        // 500 in the layer, drawing uses 500 and VisitAfter writes 1000 back.
        layer->BackVirtualScale = device->GetProjection()->VirtualScale;
        device->GetProjection()->VirtualScale = layer->VirtualScale;
    }
    if (TInterpret* r = layer->GetInterpret(); r && layer->GetLayerClass()) {
        // From here until VisitAfter, Process draws with this renderer and leaves the script
        // aside. Only a reference number is stored; the layer remains the owner.
        SetInterpret(r);
        r->BeginDraw(device);
        layerClass_ = layer->GetLayerClass();
        InterpretByLayer = true;
    }
    return true;
}

bool TUniversalInterpret::VisitAfter(TElement* e) {
    auto* layer = As<TInterpretLayer>(e);
    if (!layer) return false;
    // Called for hidden layers too, as their VisitBefore did nothing to undo.
    if (!layer->IsShownAt(ProjectionScale())) return false;
    TDevice* device = GetDevice();
    // The flag tells whether VisitBefore started the layer's renderer, so it has to be read before
    // it is cleared below.
    if (InterpretByLayer)
        if (TInterpret* r = layer->GetInterpret()) r->EndDraw();
    if (layer->VirtualScale > 0 && device) device->GetProjection()->VirtualScale = layer->BackVirtualScale;
    InterpretByLayer = false;
    layerClass_ = nullptr;
    if (device) device->EndLayer();
    return false;
}

void TUniversalInterpret::Process(TElement* e) {
    // An element that gets no renderer may still be entered, so its children have their chance to
    // be drawn. A renderer's own answer replaces this default.
    CanGoInside = true;
    TInterpret* r = nullptr;
    if (!InterpretByLayer) {
        // Inside a layer only elements of the layer class are drawn, by the layer's renderer;
        // outside one, the script chooses.
        if (TInterpretScript* script = GetScript(); script && script->MatchesElement(e)) r = script->InterpretFor(e);
    } else if (e && layerClass_ && e->InheritsFrom(layerClass_)) {
        r = GetInterpret();
    }
    if (r) {
        r->SetInput(e);
        r->DoIt();
        CanGoInside = r->LetGoInside(e);
    }
    TTickElement* timer = GetTimer();
    if (timer->GetAlarm()) Yield();
    // Tested after Yield because the messages handled there can be what sets the flag. The
    // exception is caught in TInterpret::DoIt.
    if (BreakWork) throw EBreakInterpret("Konec intepretace");
}

// Lets the window system work in the middle of a run, first flushing the unfinished tile if
// TilePart asks for it. The timer is paused before and reset after, to keep this time out of the
// next interval.
void TUniversalInterpret::Yield() {
    TTickElement* timer = GetTimer();
    timer->Pause = true;
    if (Tile && TilePart) GetTileDevice()->FlushPartial();
    PostToOwners(52, nullptr);
    ui::ProcessMessages();
    timer->Reset();
}

// Runs before each pass. The script gets the current device, which is the tile device during
// RunTiles, and starts the renderers of the pass chosen by SetPass.
void TUniversalInterpret::BeforeRun() {
    if (TInterpretScript* script = GetScript()) script->BeginDraw(GetDevice());
    GetTimer()->Reset();
    Counter = 0;
}

// Reached once per completed pass, so 2 passes over 4 tiles post 8 messages to the owners.
void TUniversalInterpret::AfterRun() {
    if (TInterpretScript* script = GetScript()) script->EndDraw();
    PostToOwners(3, nullptr);
}

void TUniversalInterpret::RunPasses() {
    TInterpretScript* script = GetScript();
    if (!script) return;
    // The count is read once. If a run cuts 3 passes to 1, SetPass(1) reports an error and the
    // loop ends.
    const int passes = script->GetPassesCount();
    for (int i = 0; i < passes; ++i) {
        script->SetPass(i);
        if (script->Error != 0) break;
        // The qualified call is needed: this class's own DoIt would come back to RunPasses.
        TInterpret::DoIt();
    }
}

void TUniversalInterpret::RunTiles() {
    TTileDevice* tiles = GetTileDevice();
    TDevice* target = GetDevice();
    tiles->BeginTiles(target);
    // The target stays a child meanwhile; only the device drawn on changes.
    device_ = ReferenceNumberOf(tiles);
    const bool several = tiles->TileCount > 1;
    if (several) {
        ProgressStart("Interpretace Bitmapových Dlaždic", 0, 0);
        ProgressText("Inicializace....");
    }
    for (int n = 1; !tiles->Finished; ++n) {
        if (several) ProgressText("Interpretace " + rtl::IntToStr(n) + ". dlaždice z " + rtl::IntToStr(tiles->TileCount));
        // Each tile has its own BeginOutput and EndOutput around all passes, and NextTile moves on
        // only once the tile is complete.
        tiles->BeginOutput();
        RunPasses();
        tiles->EndOutput();
        tiles->NextTile();
    }
    device_ = ReferenceNumberOf(target);
    ProgressEnd();
}

void TUniversalInterpret::DoIt() {
    // TInterpret::DoIt tests Busy as well, but too late for a nested call: by then RunPasses would
    // have changed the script's pass, or RunTiles the device, under the running walk.
    if (Busy) return;
    if (Tile)
        RunTiles();
    else
        RunPasses();
}

void TUniversalInterpret::HandleDrawMessage(TQuiraMessage*& msg, bool& handled) {
    ui::ProcessMessages();
    TDevice* device = GetDevice();
    // Only a draw of the whole input begins new output; a message with Data adds its element to
    // what is there.
    if (device && !(msg && msg->GetData())) device->BeginOutput();
    TInterpret::HandleDrawMessage(msg, handled);
    if (device) device->EndOutput();
}

// Redraws the area of one element: the run uses the standing input, not the element, with the page
// clipped to its rectangle. Without a rect entity or a device the message stays unhandled.
void TUniversalInterpret::HandleReviewMessage(TQuiraMessage*& msg, bool& handled) {
    ui::ProcessMessages();
    auto* entity = msg ? As<TRectEntity>(msg->GetData()) : nullptr;
    TDevice* device = GetDevice();
    if (!entity || !device) return;
    handled = true;
    TPageProjection* proj = device->GetProjection();
    T_Page* page = device->GetPage();
    TModelRect r = entity->GetRectangle()->ExpandedBounds();
    const TModelRect visible = proj->GetVisibleExtent();
    // Cuts the area to what is visible: bounds from 50 to 250 in X and a view from 100 to 400
    // leave 100 to 250.
    r.MinX = std::max(r.MinX, visible.MinX);
    r.MinY = std::max(r.MinY, visible.MinY);
    r.MaxX = std::min(r.MaxX, visible.MaxX);
    r.MaxY = std::min(r.MaxY, visible.MaxY);
    proj->SetPrintRectFromModel(r.MinX, r.MinY, r.MaxX, r.MaxY);
    page->ClipToPrintRect = true;
    if (!NoResetReviewByELement) device->BeginOutput();
    msg->SetData(nullptr);
    if (!Busy) DoIt();
    // The clipping must not outlast this redraw, or later draws would be confined to the same
    // rectangle.
    page->ClipToPrintRect = false;
    page->SetPrintRect(page->PageRect);
    device->EndOutput();
}

void TUniversalInterpret::Publish(TPublisher<TUniversalInterpret>& p) {
    p.Prop("Timer", &TUniversalInterpret::GetTimer).Stored(false);
    p.Prop("Script", &TUniversalInterpret::GetScript, &TUniversalInterpret::SetScript);
    p.Prop("CanGoInside", &TUniversalInterpret::CanGoInside);
    p.Prop("Counter", &TUniversalInterpret::Counter);
    p.Prop("Interpret", &TUniversalInterpret::GetInterpret, &TUniversalInterpret::SetInterpret);
    p.Prop("Tile", &TUniversalInterpret::Tile);
    p.Prop("TilePart", &TUniversalInterpret::TilePart);
    p.Prop("TileDevice", &TUniversalInterpret::GetTileDevice, &TUniversalInterpret::SetTileDevice);
    p.Prop("InterpretByLayer", &TUniversalInterpret::InterpretByLayer);
    p.Write("FrameElement", &TUniversalInterpret::SetFrameElement).Stored(false);
}

void RegisterInterpretClasses() {
    static bool done = false;
    if (done) return;
    // Set before registering, so a call made meanwhile returns at once. The tool and recursor
    // classes come first because the renderers derive from them.
    done = true;
    RegisterToolClasses();
    RegisterRecursorClasses();
    RegisterElementClass<TInterpret>();
    RegisterElementClass<TInterpretLayer>();
    RegisterElementClass<TInterpretContainer>();
    RegisterElementClass<TUniversalInterpret>();
    RegisterElementClass<TISInstance>();
    RegisterElementClass<TISClass>();
    RegisterElementClass<TInterpretScript>();
}
