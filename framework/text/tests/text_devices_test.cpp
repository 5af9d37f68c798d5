/*
 * Drives both text devices from outside and checks what arrives at the far end. The file device
 * writes into a temporary directory, and the raw bytes on disk are compared, so encoding, line
 * ends and truncation all show. The window device talks to a recording window, whose list of calls
 * proves order as well as content. The message queue is shared by the whole process, so the tests
 * clear it around their own work and compare its count before and after.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/geometry/graphic_elements.h"
#include "framework/modelfile/model_reader.h"
#include "framework/modelfile/model_writer.h"
#include "framework/text/text_devices.h"
#include "framework/world/world.h"
#include "framework/world/messages.h"
#include "platform/rtl/code_page.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF as two bytes, so the line ends can be compared. A file that cannot be
// opened reads as an empty string, the same as an empty file.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TextFileDeviceTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        quira_messages::Install();
        // The process id keeps test processes running at the same time out of each other's files.
        // Tests within one process share the path, which is why TearDown removes it.
        dir = fs::temp_directory_path() / ("quira_text_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        quira_messages::Clear();
    }
};

TEST_F(TextFileDeviceTest, WritesLinesInCodePage1250AndStartsAFreshFileEachOutput) {
    const std::string first = (dir / "prvni.txt").string(), second = (dir / "druhy.txt").string();
    TTextFileDevice device;
    device.SetFileName(first);
    device.SetTx("a");
    device.SetFileName(second);  // the first is closed before the second is made
    EXPECT_EQ(Bytes(first), "a");
    EXPECT_EQ(device.GetFileName(), second);
    device.SetTx("Žluťoučký ");
    device.SetLnTx("kůň");
    device.EndOutput();
    EXPECT_EQ(device.GetFileName(), "");
    // The two writes join into one line because only SetLnTx adds the line end. The expected text
    // is encoded, since the source literal and the file use different encodings.
    EXPECT_EQ(Bytes(second), rtl::EncodeText(1250, "Žluťoučký kůň") + "\r\n");

    // Each output of a renderer: begin, lines, end; later writes still work.
    for (const char* line : {"jedna", "dva"}) {
        // Goes through BeginOutput, which still knows the name although GetFileName reads '' after
        // EndOutput. The file is emptied here, so the second round leaves "dva" alone and not
        // "jedna" followed by "dva".
        device.SetDoReset(true);
        device.WriteLn(line);
        device.EndOutput();
        EXPECT_EQ(Bytes(second), std::string(line) + "\r\n");
    }
}

TEST_F(TextFileDeviceTest, WritingWithoutAFileIsAnInputOutputError) {
    TTextFileDevice device;
    device.SetName("protokol");
    try {
        device.Write("x");
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        // The message carries the device's name, since there is no file name to report yet.
        EXPECT_NE(e.Message.find("protokol"), std::string::npos) << e.Message;
    }
    // The directory "chybi" does not exist, so the file cannot be created. The name is stored
    // before the attempt, so the BeginOutput below fails by trying the same path again, not
    // because the name is empty.
    EXPECT_THROW(device.SetFileName((dir / "chybi" / "x.txt").string()), EInOutError);
    EXPECT_THROW(device.BeginOutput(), EInOutError);
    { TTextFileDevice never; }  // destroying a device that never had a file raises nothing
}

TEST_F(TextFileDeviceTest, ReadingAModelDoesNotEmptyTheNamedFile) {
    RegisterRunTimeClasses();
    RegisterGraphicClasses();
    RegisterTextDeviceClasses();
    const std::string log = (dir / "protokol.txt").string(), model = (dir / "zarizeni.qrm").string();
    {
        TTextFileDevice device;
        device.SetFileName(log);
        std::unique_ptr<TQuiraSaver> saver(TQuiraSaver::Create(model));
        // The model must be saved while the file is open: FileName reads as '' once it is closed,
        // and the model would then hold no name to test with.
        saver->SetInput(&device);
        saver->DoIt();
        // Written after the save and closed with the block, so the file has content that a
        // truncating open during loading would destroy.
        device.WriteLn("obsah");
    }
    std::unique_ptr<TQuiraLoader> loader(TQuiraLoader::Create(model));
    loader->DoIt();
    std::unique_ptr<TElement> loaded(loader->GetOutput());
    ASSERT_NE(As<TTextFileDevice>(loaded.get()), nullptr);
    EXPECT_EQ(Bytes(log), "obsah\r\n");
}

// A window that records what the device asks of it.
class TRecordingWindow : public ITextWindow {
public:
    std::vector<std::string> calls;
    gfx::TColor color = 0;
    bool closing = false, failing = false;
    // Set through SetDevice. While it is set, the destructor tells the device that the window is
    // going, so the device does not keep a dangling pointer.
    TMemoFormDevice* device = nullptr;
    int bounds[4] = {10, 20, 300, 200};
    ~TRecordingWindow() override {
        if (device) device->ForgetWindow();
    }
    void Note(const std::string& call) {
        // Throws before recording, so a failed call leaves no entry in the list.
        if (failing) throw std::runtime_error("okno selhalo");
        calls.push_back(call);
    }
    void Write(const std::string& t) override { Note("Write " + t); }
    void WriteLn(const std::string& t) override { Note("WriteLn " + t); }
    void Clear() override { Note("Clear"); }
    gfx::TColor GetColor() override { return color; }
    void SetColor(gfx::TColor c) override {
        Note("Color " + std::to_string(c));
        color = c;
    }
    void SetVisible(bool v) override { Note(v ? "Show" : "Hide"); }
    std::string GetCaption() override { return "Protokol"; }
    void SetCaption(const std::string& c) override { Note("Caption " + c); }
    // The index follows the order of TBound: 0 left, 1 top, 2 width, 3 height. Bounds are not
    // noted in the call list.
    int GetBound(int which) override { return bounds[which]; }
    void SetBound(int which, int value) override { bounds[which] = value; }
    void SetBusy(bool busy) override { Note(busy ? "Busy" : "Idle"); }
    bool IsClosing() override { return closing; }
    void SetDevice(TMemoFormDevice* d) override { device = d; }
};

TEST(MemoFormDevice, PassesOutputToItsWindowAndIgnoresTheWindowsErrors) {
    quira_messages::Install();
    quira_messages::Clear();
    auto window = std::make_unique<TRecordingWindow>();
    // The factory hands out a plain pointer; the unique_ptr here stays the owner.
    SetTextWindowFactory([&] { return window.get(); });
    auto device = std::make_unique<TMemoFormDevice>();
    // The lambda refers to a local variable, so it must not outlive this test. With no factory,
    // the second device further down also gets no window.
    SetTextWindowFactory(nullptr);
    EXPECT_EQ(window->device, device.get());
    device->BeginOutput();
    device->Write("a");
    device->SetTextColor(0);  // the same colour: no change
    device->SetTextColor(255);
    device->WriteLn("b");
    device->EndOutput();
    device->SetPropertyText("Caption", "Výpis");
    device->SetPropertyInteger("Width", 640);
    // The first SetTextColor leaves no entry because the window already has colour 0. The width is
    // missing too, as SetBound records nothing, and is checked by reading it back.
    EXPECT_EQ(window->calls, (std::vector<std::string>{"Busy", "Write a", "Color 255", "WriteLn b", "Idle", "Caption Výpis"}));
    EXPECT_EQ(device->GetPropertyInteger("Width"), 640);
    EXPECT_EQ(device->GetPropertyText("Caption"), "Protokol");
    // Both calls below make the window throw; the test passes this point only if the device
    // swallows the exceptions.
    window->failing = true;
    device->WriteLn("c");
    device->Clear();
    window->failing = false;

    // Gone: the window forgets the device; a code-3 message is posted.
    const std::size_t pending = quira_messages::PendingCount();
    device.reset();
    // Had the pointer stayed set, the window's destructor would call ForgetWindow on a device that
    // is already destroyed.
    EXPECT_EQ(window->device, nullptr);
    EXPECT_EQ(quira_messages::PendingCount(), pending + 1);

    // Without a window nothing happens and the bounds read -1.
    TMemoFormDevice alone;
    EXPECT_EQ(alone.GetWindow(), nullptr);
    alone.WriteLn("x");
    EXPECT_EQ(alone.GetPropertyInteger("Left"), -1);
    quira_messages::Clear();
}

}  // namespace
