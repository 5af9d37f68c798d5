/*
 * Checks how messages are delivered, queued, freed and logged, and how the world creates, replaces
 * and keeps its children. Objects that may be gone are followed by reference number, never through
 * the old pointer. The dispatcher, the queue and the warning log are shared by the whole program,
 * so the fixture resets the first two around a test and captures the part of the log that belongs
 * to it. Two recording classes note what reaches a handler and then pass it to their base class.
 */
#include "framework/world/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/registry/class_registry.h"
#include "platform/ui/service/ui_service.h"

namespace {

// Records the codes it is asked to handle.
class TRecordingTool : public Derive<TRecordingTool, TTool> {
public:
    using Derive::Derive;
    std::vector<int> codes;
    void HandleMessage(TQuiraMessage*& msg, bool& handled) override {
        // Noted before the base handler runs, since that takes the pointer by reference and the
        // message may not outlast it.
        codes.push_back(msg->Message);
        TTool::HandleMessage(msg, handled);
    }
};

class TRecordingTechnology : public Derive<TRecordingTechnology, TTechnology> {
public:
    using Derive::Derive;
    std::vector<int> codes;
    TElement* lastReceiver = nullptr;
    void HandleMessage(TQuiraMessage*& msg, bool& handled) override {
        codes.push_back(msg->Message);
        // Shows which receiver the message had on arrival, including one filled in by AppMessage.
        lastReceiver = msg->GetReceiver();
        TTechnology::HandleMessage(msg, handled);
    }
};

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRunTimeClasses();
        // Starts the test with PendingCount at 0.
        quira_messages::Clear();
    }
    void TearDown() override {
        // A test's dispatcher may capture its local variables by reference, and these are gone
        // once the test body ends.
        quira_messages::SetDispatcher(nullptr);
        quira_messages::Clear();
    }
    // Built before SetUp and destroyed after TearDown, so the echo is off for the whole test and
    // Texts gives this test's warnings alone.
    TWarningCapture warnings;
};

// A number can be asked about after the object is destroyed, where following a pointer could not.
bool Alive(std::int32_t ref) { return ObjectOfReferenceNumber(ref) != nullptr; }

TEST_F(MessagesTest, NewMessageCarriesItsFieldsAndTime) {
    TNameElement sender, receiver, data;
    // The three elements are on the stack, so KillData has to stay false or the message would
    // delete one of them.
    TQuiraMessage msg(7, &sender, &receiver, &data);
    EXPECT_EQ(msg.Message, 7);
    EXPECT_EQ(msg.GetSender(), &sender);
    EXPECT_EQ(msg.GetReceiver(), &receiver);
    EXPECT_EQ(msg.GetData(), &data);
    EXPECT_FALSE(msg.KillData);
    // Times are in days; multiplying by 86400 turns the difference into seconds, which must be
    // under one.
    EXPECT_LT(std::fabs(msg.Time - NowDateTime()) * 86400.0, 1.0);
    EXPECT_GT(msg.Time, 40000.0);  // after the year 2009, in days since 1899-12-30
}

TEST_F(MessagesTest, KillDataDestroysTheData) {
    auto* data = new TNameElement();
    const auto ref = ReferenceNumberOf(data);
    {
        // Leaves its scope with KillData false, so the data survives to be given to the second
        // message, whose destructor deletes it.
        TQuiraMessage keep(1, nullptr, nullptr, data);
    }
    EXPECT_TRUE(Alive(ref));
    {
        TQuiraMessage kill(1, nullptr, nullptr, data);
        kill.KillData = true;
    }
    EXPECT_FALSE(Alive(ref));
}

TEST_F(MessagesTest, SendItSetsTheCodeOnlyWhenNonZero) {
    std::vector<int> seen;
    // Literal numbers are used here, so a changed constant in the header makes the test fail.
    quira_messages::SetDispatcher([&](TWindowMessage& wm) {
        EXPECT_EQ(wm.Msg, 32868);
        EXPECT_EQ(wm.WParam, 123);
        seen.push_back(wm.LParam->Message);
        wm.Result = 42;
        delete wm.LParam;  // as the world's AppMessage does
    });
    // On the heap because the dispatcher deletes it; neither a nor b may be touched after its
    // send.
    auto* a = new TQuiraMessage(3, nullptr, nullptr, nullptr);
    a->SetPropertyInteger("SendIt", 0);
    auto* b = new TQuiraMessage(3, nullptr, nullptr, nullptr);
    b->SetSendIt(5);
    // Writing 0 kept code 3, while 5 replaced the 3 of the second message.
    EXPECT_EQ(seen, (std::vector<int>{3, 5}));
    TNameElement e;
    EXPECT_EQ(e.SendMessageTo(9, nullptr, nullptr), 42);
    // Must come before c is sent: c is on the stack, and this dispatcher would delete it.
    quira_messages::SetDispatcher(nullptr);
    // Without a dispatcher a send answers 0 and the message stays with its creator.
    TQuiraMessage c(4, nullptr, nullptr, nullptr);
    c.SetSendIt(0);
    EXPECT_EQ(c.SendResult(), 0);
    EXPECT_EQ(e.SendMessageTo(9, nullptr, nullptr), 0);
}

TEST_F(MessagesTest, UndeliveredPostsAreFreed) {
    TNameElement sender;
    // Codes run from 0 to 39, 250 times each. Code 8 is among them, but a post without text is no
    // warning.
    for (int i = 0; i < 10000; ++i) sender.PostMessageTo(i % 40, nullptr, nullptr);
    EXPECT_EQ(quira_messages::PendingCount(), 10000u);
    quira_messages::Drain();  // no dispatcher: freed undelivered
    EXPECT_EQ(quira_messages::PendingCount(), 0u);
    for (int i = 0; i < 100; ++i) sender.PostTextMessage(14, "progress", nullptr);
    // Left in the queue on purpose: the end of the run frees them.
}

TEST_F(MessagesTest, MessageDestroyedWhileQueuedIsSkipped) {
    auto* holder = new TOwnerEntity();
    auto* msg = new TQuiraMessage(2, nullptr, nullptr, nullptr);
    // The holder now owns the message, so deleting the holder destroys it while its number is
    // still queued.
    holder->SetNextElement(msg);
    msg->SetPostIt(0);
    // Two equal numbers are waiting; after the delete both resolve to null, and Drain must drop
    // both without freeing anything.
    msg->SetPostIt(0);  // twice in the queue
    delete holder;      // frees the message, its only owner list is the holder's
    quira_messages::Drain();
    EXPECT_EQ(quira_messages::PendingCount(), 0u);
}

TEST_F(MessagesTest, CodeEightTextsReachTheWarningLog) {
    TNameElement sender;
    sender.SetName("loader");
    sender.PostTextMessage(8, "Chyba čtení", nullptr);
    sender.PostTextMessage(14, "progress only", nullptr);
    TQuiraTextMessage direct(8, nullptr, nullptr, nullptr);
    direct.Text = "sent error";
    // No dispatcher is set, so the message is not delivered and stays on the stack, yet it is
    // still logged.
    direct.SetSendIt(0);
    EXPECT_EQ(warnings.Texts(), (std::vector<std::string>{"Chyba čtení", "sent error"}));
    // The log also holds warnings of earlier tests, so the entry is counted from the end: with 5
    // older ones the count is 7, and index 5 is the text from the loader.
    const TWarning& w = WarningLog().Entries()[WarningLog().Count() - 2];
    EXPECT_EQ(w.SenderName, "loader");
    EXPECT_EQ(w.SenderClass, "TNameElement");
}

class WorldTest : public MessagesTest {};

TEST_F(WorldTest, LazyChildren) {
    TWorld world;
    // The registry, added by the constructor. The object model makes it 2 and the system register
    // 3, while repeated reads add nothing.
    ASSERT_EQ(world.GetCount(), 1);
    EXPECT_EQ(world.GetElement(0)->GetName(), "ObjectClasses");
    EXPECT_EQ(world.GetElement(0), ClassRegistry());
    TObjectModel* model = world.GetObjectModel();
    EXPECT_EQ(world.GetCount(), 2);
    EXPECT_EQ(model->GetName(), "Object model");
    EXPECT_EQ(world.GetObjectModel(), model);
    EXPECT_EQ(world.GetCount(), 2);
    EXPECT_EQ(world.GetSystemRegister()->GetName(), "System register");
    // Read as text, a property that holds an element gives its reference number.
    EXPECT_EQ(world.GetPropertyText("ObjectModel"), std::to_string(ReferenceNumberOf(model)));
    // The base CreateMainTool makes nothing, so the read stays null and adds no child.
    EXPECT_EQ(world.GetMainTool(), nullptr);
    EXPECT_EQ(world.GetCount(), 3);
}

TEST_F(WorldTest, DestroyingAWorldKeepsTheRegistry) {
    { TWorld world; }
    // The registry was a child of the world but has to outlive it, as class lookups continue.
    ASSERT_NE(ClassRegistry(), nullptr);
    EXPECT_NE(FindElementClass("TWorld"), nullptr);
}

TEST_F(WorldTest, MainToolReplaced) {
    TWorld world;
    auto* first = new TTechnology();
    auto* second = new TTechnology();
    const auto firstRef = ReferenceNumberOf(first);
    world.SetMainTool(first);
    world.SetMainTool(second);
    // The world was its only owner, so replacing it destroyed it.
    EXPECT_FALSE(Alive(firstRef));
    EXPECT_EQ(world.GetMainTool(), second);
    EXPECT_EQ(world.GetCount(), 2);
    EXPECT_GE(world.IndexOf(second), 0);
    // Setting the same tool again must not free it first, or the world would keep a dead tool.
    world.SetMainTool(second);
    EXPECT_EQ(world.GetMainTool(), second);
}

TEST_F(WorldTest, AppMessageDeliversOnlyItsOwnWindowMessage) {
    TWorld world;
    auto* receiver = new TRecordingTool();
    world.GetObjectModel()->SetNextElement(receiver);
    auto* msg = new TQuiraMessage(3, nullptr, receiver, nullptr);
    const auto ref = ReferenceNumberOf(msg);
    bool handled = false;
    // Parameter 124 is not ours: AppMessage returns before taking the message, which can therefore
    // be used again below.
    TWindowMessage other{32868, 124, msg, 0};
    world.AppMessage(other, handled);
    EXPECT_TRUE(Alive(ref));
    EXPECT_TRUE(receiver->codes.empty());
    TWindowMessage mine{32868, 123, msg, 0};
    world.AppMessage(mine, handled);
    EXPECT_FALSE(Alive(ref));
    EXPECT_EQ(receiver->codes, (std::vector<int>{3}));

    // No receiver: the main tool becomes the receiver.
    auto* main = new TRecordingTechnology();
    world.SetMainTool(main);
    auto* orphan = new TQuiraMessage(0, nullptr, nullptr, nullptr);
    const auto orphanRef = ReferenceNumberOf(orphan);
    TWindowMessage wm{32868, 123, orphan, 0};
    world.AppMessage(wm, handled);
    EXPECT_EQ(main->codes, (std::vector<int>{0}));
    // The receiver is filled in before the handler runs, so the main tool sees itself there.
    EXPECT_EQ(main->lastReceiver, main);
    EXPECT_FALSE(Alive(orphanRef));
}

TEST_F(WorldTest, ConnectedWorldFreesAFinishedToolOfATechnology) {
    TWorld world;
    // The world is destroyed before TearDown and removes its own dispatcher.
    world.ConnectMessages();
    auto* tech = new TTechnology();
    world.SetMainTool(tech);
    auto* tool = tech->AddTool(new TTool());
    const auto toolRef = ReferenceNumberOf(tool);
    tool->FinishWork();  // posts code 1 to its owners, the technology's tool list
    // The finishing message is only queued, so the tool is not destroyed inside its own method;
    // Drain does that later.
    EXPECT_TRUE(Alive(toolRef));
    quira_messages::Drain();
    EXPECT_FALSE(Alive(toolRef));
    EXPECT_EQ(tech->ToolCount(), 0);
}

TEST_F(WorldTest, AppExceptionShowsTheMessage) {
    // Must exist before the exception is shown, so that the text is caught here and can be read
    // back.
    ui::ScriptedServices ui;
    TWorld world;
    world.AppException(nullptr, rtl::Exception("boom"));
    EXPECT_EQ(ui.LastText(), "World Level Error :boom");
}

}  // namespace

namespace {

TEST(MessageRegistration, MessageClassSitsAmongTheCoreClasses) {
    RegisterRunTimeClasses();
    TQuiraClass* quick = ClassRegistry()->FindClassEntry("TQuickEntity");
    TQuiraClass* message = ClassRegistry()->FindClassEntry("TQuiraMessage");
    ASSERT_TRUE(quick && message);
    // Fails if another class gets an ID between these two, which guards the registration order.
    EXPECT_EQ(message->ID, quick->ID + 1);
}

}  // namespace
