/*
 * Keeps the program's root object with its children, delivers messages for it and registers the
 * run-time classes. The world knows its parts by reference number and also lists them as children;
 * ReplaceChild keeps the two in step, and most getters create a missing part on first read. Once
 * ConnectMessages has run, sent and drained messages arrive in AppMessage, go to their receiver or
 * else to the main tool, and are then destroyed. The classes must be registered before the
 * registry can become the first child, which the constructor sees to.
 */
#include "framework/world/world.h"

#include <filesystem>
#include <system_error>

#include "framework/expr/selectors.h"
#include "framework/modelfile/model_reader.h"
#include "framework/registry/class_registry.h"
#include "framework/tools/recursor.h"
#include "framework/tools/small_tools.h"
#include "platform/os/paths.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

namespace {

// Not owned: SetWorld frees nothing, and a world that is destroyed takes itself out.
TWorld* gWorld = nullptr;
// Written by TestElement and read by nothing.
std::int32_t gTestElement = 0;

TElement* ElementOfReference(std::int32_t ref) { return ref ? As<TElement>(ObjectOfReferenceNumber(ref)) : nullptr; }

}  // namespace

TWorld* World() { return gWorld; }
void SetWorld(TWorld* world) { gWorld = world; }

TWorld::TWorld() {
    RegisterRunTimeClasses();
    GetObjectClasses();
}

TWorld::~TWorld() {
    // The dispatcher holds a pointer to this world; left in place it would call into a destroyed
    // object. A world that never connected leaves the dispatcher alone.
    if (connected_) quira_messages::SetDispatcher(nullptr);
    if (gWorld == this) gWorld = nullptr;
}

void TWorld::AppMessage(TWindowMessage& wm, bool& handled) {
    if (wm.Msg != kQuiraWindowMessage || wm.WParam != kQuiraMessageParam) return;
    TQuiraMessage* msg = wm.LParam;
    // Tells the caller that the message was taken and leaves it no pointer to an object about to
    // be destroyed.
    wm.LParam = nullptr;
    if (!msg) return;
    // Taken before the handler runs, because afterwards msg may point to a destroyed message.
    const std::int32_t ref = ReferenceNumberOf(msg);
    try {
        // The message's own receiver comes first. Failing that, GetMainTool may create the main
        // tool on the spot; with neither, the message is destroyed undelivered.
        if (TElement* receiver = msg->GetReceiver()) {
            receiver->HandleMessage(msg, handled);
        } else if (TTechnology* main = GetMainTool()) {
            msg->SetReceiver(main);
            main->HandleMessage(msg, handled);
        }
    } catch (...) {
    }
    // Destroyed whatever the handler did, so that a failing handler leaks nothing; a handler
    // that destroyed the message itself leaves nothing to do.
    try {
        // Looked up anew: if the handler already destroyed the message this is null, and deleting
        // null does nothing.
        delete static_cast<TQuiraMessage*>(ObjectOfReferenceNumber(ref));
    } catch (...) {
    }
}

void TWorld::AppException(TElement*, const std::exception& e) {
    // The framework's own exceptions carry their text in Message; others give what().
    const auto* re = dynamic_cast<const rtl::Exception*>(&e);
    ui::ShowMessage("World Level Error :" + (re ? re->Message : std::string(e.what())));
}

TTechnology* TWorld::GetMainTool() {
    // Asked on each read while there is no living main tool, so one that was destroyed is made
    // again. The number is resolved once more below because creation is expected to set it through
    // SetMainTool.
    if (!ElementOfReference(mainTool_)) CreateMainTool();
    return As<TTechnology>(ElementOfReference(mainTool_));
}

namespace {
// A field of the world that is also its child: the old value is freed (destroyed when the
// world was its only owner), the new one appended.
void ReplaceChild(TWorld& world, std::int32_t& slot, TElement* value) {
    TElement* old = ElementOfReference(slot);
    // The same value must not be freed. It is just put back into the child list if it has dropped
    // out; two nulls need nothing.
    if (old == value) {
        if (value && world.IndexOf(value) < 0) world.SetNextElement(value);
        return;
    }
    // Done while the slot still has the old number; afterwards the slot and the child list both
    // change to the new value.
    if (old) world.FreeElement(old);
    slot = value ? ReferenceNumberOf(value) : 0;
    if (value) world.SetNextElement(value);
}
}  // namespace

void TWorld::SetMainTool(TTechnology* tool) { ReplaceChild(*this, mainTool_, tool); }

TSystemRegister* TWorld::GetSystemRegister() {
    // A destroyed register resolves to null, so the next read builds a new one.
    if (auto* r = As<TSystemRegister>(ElementOfReference(systemRegister_))) return r;
    auto* r = new TSystemRegister();
    r->SetName("System register");
    ReplaceChild(*this, systemRegister_, r);
    return r;
}

void TWorld::SetSystemRegister(TSystemRegister* reg) { ReplaceChild(*this, systemRegister_, reg); }

TOwnerEntity* TWorld::GetObjectClasses() {
    if (auto* c = As<TOwnerEntity>(ElementOfReference(objectClasses_))) return c;
    // The registry is shared by the program and not created here, so it bypasses ReplaceChild,
    // which could free an old value.
    TQuiraClasses* registry = ClassRegistry();
    if (!registry) return nullptr;
    registry->SetName("ObjectClasses");
    objectClasses_ = ReferenceNumberOf(registry);
    // Avoids listing the registry twice when it is already a child.
    if (IndexOf(registry) < 0) SetNextElement(registry);
    return registry;
}

TObjectModel* TWorld::GetObjectModel() {
    if (auto* m = As<TObjectModel>(ElementOfReference(objectModel_))) return m;
    auto* m = new TObjectModel();
    m->SetName("Object model");
    ReplaceChild(*this, objectModel_, m);
    return m;
}

void TWorld::SetObjectModel(TObjectModel* model) { ReplaceChild(*this, objectModel_, model); }

void TWorld::SetTestElement(TOwnerElement* e) { gTestElement = e ? ReferenceNumberOf(e) : 0; }

std::string TWorld::GetApplicExeName() const {
    std::error_code ec;
    // The error code form does not throw; if the link can't be read the name is empty.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // The link gives just the file name. It is joined without a separator, so ApplicationDir has
    // to end with one.
    return os::ApplicationDir() + exe.filename().string();
}

std::string TWorld::GetApplicDir() const { return os::ApplicationDir(); }

void TWorld::ConnectMessages() {
    connected_ = true;
    // The lambda keeps this, so the world must stay at its address while connected. AppMessage is
    // virtual, so a derived world's version is the one called.
    quira_messages::SetDispatcher([this](TWindowMessage& wm) {
        bool handled = false;
        AppMessage(wm, handled);
    });
}

void TWorld::Publish(TPublisher<TWorld>& p) {
    p.Unit("World");
    p.Prop("ApplicExeName", &TWorld::GetApplicExeName);
    p.Prop("ApplicDir", &TWorld::GetApplicDir);
    p.Prop("ApplicHelpFile", &TWorld::ApplicHelpFile);
    p.Prop("ApplicHint", &TWorld::ApplicHint);
    p.Prop("ApplicShowHint", &TWorld::ApplicShowHint);
    p.Prop("ApplicHintColor", &TWorld::ApplicHintColor);
    p.Prop("ApplicHintPause", &TWorld::ApplicHintPause);
    p.Prop("ApplicTitle", &TWorld::ApplicTitle);
    p.Write("TestElement", &TWorld::SetTestElement);
    p.Prop("MainTool", &TWorld::GetMainTool, &TWorld::SetMainTool);
    p.Prop("SystemRegister", &TWorld::GetSystemRegister, &TWorld::SetSystemRegister);
    // The setter ignores its value: assigning the property is accepted but leaves the registry in
    // place.
    p.Prop("ObjectClasses", &TWorld::GetObjectClasses, [](TWorld&, TOwnerEntity*) {});
    p.Prop("ObjectModel", &TWorld::GetObjectModel, &TWorld::SetObjectModel);
}

void RegisterWorldClasses() {
    static bool done = false;
    if (done) return;
    // Set before registering, so a call made from within the registration returns at once.
    done = true;
    RegisterElementClass<TObjectModel>();
    RegisterElementClass<TWorld>();
}

void RegisterRunTimeClasses() {
    // Comes first so that the seam knows the message class before the core classes are registered.
    quira_messages::Install();
    RegisterCoreClasses();
    RegisterValueClasses();
    RegisterModelClasses();
    RegisterToolClasses();
    RegisterWorldClasses();
    RegisterRecursorClasses();
    RegisterSmallToolClasses();
    RegisterModelFileClasses();
    RegisterSelectorClasses();  // recursors: after their base classes
}
