#pragma once
// The world: the root object of a running program. It holds the class registry, the system
// register, the object model and the main tool, each also a child of the world.
#include <cstdint>
#include <exception>
#include <string>

#include "framework/core/entity.h"
#include "framework/models/models.h"
#include "framework/tools/tool.h"
#include "framework/world/messages.h"

// The named container under which scripts build and keep the program's model objects.
class TObjectModel : public Derive<TObjectModel, TOwnerEntity> {
public:
    using Derive::Derive;
};

class TWorld : public Derive<TWorld, TEntity> {
public:
    // The class registry becomes the first child.
    TWorld();
    explicit TWorld(TEnvelopeTag t) : Derive(t) {}
    ~TWorld() override;

    // A program's own world class may create its main tool here.
    virtual void CreateMainTool() {}
    // Delivers a framework message carried by window message 32868 with parameter 123, then
    // destroys it; any other window message passes unchanged. Exceptions are swallowed.
    virtual void AppMessage(TWindowMessage& msg, bool& handled);
    // Shows "World Level Error :" + the exception's message.
    virtual void AppException(TElement* sender, const std::exception& e);

    TTechnology* GetMainTool();
    void SetMainTool(TTechnology* tool);
    TSystemRegister* GetSystemRegister();
    void SetSystemRegister(TSystemRegister* reg);
    TOwnerEntity* GetObjectClasses();
    TObjectModel* GetObjectModel();
    void SetObjectModel(TObjectModel* model);
    void SetTestElement(TOwnerElement* e);

    // Settings of the application (headless: kept here).
    std::string GetApplicExeName() const;
    std::string GetApplicDir() const;
    std::string ApplicHelpFile;
    std::string ApplicHint;
    bool ApplicShowHint = true;
    std::int32_t ApplicHintColor = 0x00E1FFFF;
    int ApplicHintPause = 500;
    std::string ApplicTitle;

    // Makes this world the dispatcher of sent and posted framework messages.
    void ConnectMessages();
    static void Publish(TPublisher<TWorld>& p);

private:
    std::int32_t mainTool_ = 0, systemRegister_ = 0, objectClasses_ = 0, objectModel_ = 0;
    bool connected_ = false;
};

// The program-wide world; nil until a program sets one.
TWorld* World();
void SetWorld(TWorld* world);

// Registers TObjectModel and TWorld, once.
void RegisterWorldClasses();
// Every class of the framework's run time (core, values, messages, models, tools, world,
// recursor, small tools), in their fixed order.
void RegisterRunTimeClasses();
