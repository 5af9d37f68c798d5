/*
 * Saves sets of elements to model files and loads them back, with working copies, numbered backups
 * and the lock file that says who may write. The fixture registers the classes, makes a scratch
 * folder and sends the take-over question to Otazka, whose static answer and recorded lines are
 * reset before each test. Failures to save, load or lock reach these tests as texts in the
 * scripted UI, so an empty list of shown messages is the sign of success. The lock tests turn on
 * one difference: assigning PouzeCteni changes just the flag, while SetPouzeCteni also takes or
 * releases the lock when KontrolovatSdileni is set.
 */
#include "forest_model/element_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "shared_routines/shared_utils.h"
#include "forest_model/cell_properties.h"
#include "forest_model/tests/forest_fixtures.h"
#include "framework/modelfile/model_reader.h"
#include "framework/modelfile/model_writer.h"
#include "framework/registry/class_registry.h"
#include "platform/os/ini_file.h"
#include "platform/os/system_info.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;
using forest_test::TZkusebniMN;
using forest_test::TZkusebniPrvek;

namespace {

// An element whose stored value cannot be read once asked to fail: a save that breaks off.
class TPadajiciPrvek : public Derive<TPadajiciPrvek, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    // Reads left before the failure; negative: never fails.
    static inline int padatPo = -1;
    // Counts the reads down in a static shared by all elements of the class. With padatPo at 2,
    // two reads succeed and the third throws. The throwing read moves the counter from 0 to -1, so
    // later reads work again without a reset.
    std::string GetHodnota() const {
        if (padatPo >= 0 && padatPo-- == 0) throw rtl::Exception("disk full");
        return hodnota;
    }
    void SetHodnota(const std::string& v) { hodnota = v; }
    std::string hodnota;
    static void Publish(TPublisher<TPadajiciPrvek>& p) {
        // Published through the getter, so reading the property for a save runs the countdown.
        p.Prop("Hodnota", &TPadajiciPrvek::GetHodnota, &TPadajiciPrvek::SetHodnota);
    }
};

// An element that is no owner entity.
class TJenPrvek : public Derive<TJenPrvek, TElement> {
public:
    using Derive::Derive;
    int Cislo = 0;
    static void Publish(TPublisher<TJenPrvek>& p) { p.Prop("Cislo", &TJenPrvek::Cislo); }
};

// Names directly inside the folder, subfolders included. They are sorted because a directory
// iterator promises no order, and the tests compare whole lists.
std::vector<std::string> Soubory(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The answers of the take-over question, and what it was asked.
struct Otazka {
    static inline bool odpoved = false;
    static inline std::vector<std::string> radky;
    // Keeps just the latest question. An empty radky therefore means that nobody was asked since
    // the last reset.
    static bool Zeptej(const std::string& a, const std::string& b, const std::string& c) {
        radky = {a, b, c};
        return odpoved;
    }
};

class ElementFiles : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreClasses();
        RegisterModelFileClasses();
        RegisterForestBaseClasses();
        RegisterElementClass<TZkusebniPrvek>();
        RegisterElementClass<TZkusebniMN>();
        RegisterElementClass<TPadajiciPrvek>();
        RegisterElementClass<TJenPrvek>();
        dir = testsupport::ScratchDir();
        model = (dir / "mnozina.qrm").string();
        Otazka::radky.clear();
        Otazka::odpoved = false;
        // Keeps the handler that was installed before, so that TearDown can put it back for
        // whatever runs next in this process.
        previous = SetOtazkaPrevzeti(&Otazka::Zeptej);
        // The counter is static and would otherwise carry over from a test that stopped early.
        TPadajiciPrvek::padatPo = -1;
    }
    void TearDown() override { SetOtazkaPrevzeti(previous); }

    // A set of n elements with codes k1 ... kn.
    static std::unique_ptr<TZkusebniMN> Mnozina(int n, const std::string& kod = "k") {
        // SetNovyPrvek makes the new element the current one, so the code set next goes to the
        // element just added. Element 2 is later found by the name "ODD 2" and has the code "k2".
        auto set = std::make_unique<TZkusebniMN>();
        for (int i = 1; i <= n; ++i) {
            set->SetNovyPrvek(std::to_string(i));
            set->Aktualni<TZkusebniPrvek>()->Kod = kod + std::to_string(i);
        }
        return set;
    }
    // Saves and expects silence. Messages shown earlier would fail it too, so it fits only where
    // none are pending. A failed ASSERT here leaves this helper, not the calling test.
    void Uloz(TElement* e, const std::string& path, int zalohy = 0) {
        UlozMnozinuDoSouboru(e, path, zalohy);
        ASSERT_TRUE(services.shown.empty()) << services.LastText();
    }
    // Writes the lock file by hand, as another computer or user would leave it. Without a user
    // name that entry is absent from the file.
    void ZapisZamek(const std::string& pocitac, const std::string& uzivatel = "") {
        os::TIniFile ini(SouborZamku(model));
        ini.WriteString("Sdileni", "Prave_uziva", pocitac);
        if (!uzivatel.empty()) ini.WriteString("Sdileni", "Uzivatel", uzivatel);
    }
    // A set under lock control, in its read-only state. The fields are assigned directly, so no
    // lock file exists yet when a test starts.
    std::unique_ptr<TZkusebniMN> SdilenaMnozina() {
        auto set = Mnozina(1);
        set->AdresaQrmu = model;
        set->KontrolovatSdileni = true;
        set->PouzeCteni = true;
        return set;
    }

    ui::ScriptedServices services;
    fs::path dir;
    std::string model;
    TOtazkaPrevzeti previous = nullptr;
};

TEST(ElementFileNames, FormedInTheFileNameOnly) {
    struct Case {
        const char* path;
        const char* kopie;
        const char* zaloha2;
        const char* zamek;
    };
    // The suffix goes before the last dot of the file name. In "/d.x/m" the only dot belongs to
    // the folder, so "nn" is put at the end, and a backslash separates folders just as a slash
    // does. The lock replaces the extension instead of adding to it.
    for (const Case& c : {Case{"/d/m.qrm", "/d/mnn.qrm", "/d/m2.qrm", "/d/m.UZI"},
                          Case{"/d/a.b.qrm", "/d/a.bnn.qrm", "/d/a.b2.qrm", "/d/a.b.UZI"},
                          Case{"/d.x/m", "/d.x/mnn", "/d.x/m2", "/d.x/m.UZI"},
                          Case{"C:\\LHP.1\\seznam.qrm", "C:\\LHP.1\\seznamnn.qrm", "C:\\LHP.1\\seznam2.qrm",
                               "C:\\LHP.1\\seznam.UZI"},
                          Case{"m.qrm", "mnn.qrm", "m2.qrm", "m.UZI"}}) {
        EXPECT_EQ(PracovniKopie(c.path), c.kopie);
        EXPECT_EQ(Zaloha(c.path, 2), c.zaloha2);
        EXPECT_EQ(SouborZamku(c.path), c.zamek);
    }
}

TEST_F(ElementFiles, SavedSetLoadsBackWithThePathItCameFrom) {
    auto set = Mnozina(2);
    set->AdresaQrmu = "/jinde/cizi.qrm";  // a path stored in the file decides nothing
    Uloz(set.get(), model);
    std::unique_ptr<TElement> loaded(NactiPrvekZeSouboru(model, true));
    auto* back = As<TZkusebniMN>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPocetPrvku(), 2);
    EXPECT_EQ(As<TZkusebniPrvek>(back->FindElementByName("ODD 2"))->Kod, "k2");
    EXPECT_EQ(back->AdresaQrmu, model);
    EXPECT_TRUE(services.shown.empty());
    // The folder holds the model file alone: the save leaves no working copy or other file behind.
    EXPECT_EQ(Soubory(dir), std::vector<std::string>{"mnozina.qrm"});
}

TEST_F(ElementFiles, NewerWorkingCopyIsLoadedAndAnOlderOneDeleted) {
    const std::string kopie = PracovniKopie(model);
    Uloz(Mnozina(1).get(), model);
    Uloz(Mnozina(3).get(), kopie);
    const auto now = fs::last_write_time(model);
    // The two files were written moments apart and could carry the same time. Moving the model
    // back an hour makes the copy clearly newer.
    fs::last_write_time(model, now - std::chrono::hours(1));
    {
        std::unique_ptr<TElement> loaded(NactiPrvekZeSouboru(model, true));
        ASSERT_NE(As<TZkusebniMN>(loaded.get()), nullptr);
        EXPECT_EQ(As<TZkusebniMN>(loaded.get())->GetPocetPrvku(), 3);
        // The address is that of the model although the content came from the working copy, so the
        // path of the copy never ends up in the set.
        EXPECT_EQ(As<TZkusebniMN>(loaded.get())->AdresaQrmu, model);
        EXPECT_TRUE(fs::exists(kopie));
    }
    // Now the copy is two hours back and the model one, so the model is loaded and the outdated
    // copy removed.
    fs::last_write_time(kopie, now - std::chrono::hours(2));
    {
        std::unique_ptr<TElement> loaded(NactiPrvekZeSouboru(model, true));
        ASSERT_NE(As<TZkusebniMN>(loaded.get()), nullptr);
        EXPECT_EQ(As<TZkusebniMN>(loaded.get())->GetPocetPrvku(), 1);
        EXPECT_FALSE(fs::exists(kopie));
    }
    // A working copy without the model file is the one there is.
    Uloz(Mnozina(2).get(), kopie);
    fs::remove(model);
    std::unique_ptr<TElement> loaded(NactiPrvekZeSouboru(model, true));
    ASSERT_NE(As<TZkusebniMN>(loaded.get()), nullptr);
    EXPECT_EQ(As<TZkusebniMN>(loaded.get())->GetPocetPrvku(), 2);
}

TEST_F(ElementFiles, MissingFileIsReportedOnlyWhenAsked) {
    // The second argument governs only the message about a missing file; the result is null either
    // way.
    EXPECT_EQ(NactiPrvekZeSouboru(model, false), nullptr);
    EXPECT_TRUE(services.shown.empty());
    EXPECT_EQ(NactiPrvekZeSouboru(model, true), nullptr);
    EXPECT_EQ(services.Texts(), std::vector<std::string>{"Soubor \"" + model + "\" neexistuje."});
}

TEST_F(ElementFiles, FilesThatGiveNoSet) {
    testsupport::WriteBytes(model, "tohle neni model");
    // An unreadable file is reported even with false, unlike a missing one.
    EXPECT_EQ(NactiPrvekZeSouboru(model, false), nullptr);
    EXPECT_EQ(services.LastText(), "Soubor \"" + model + "\" nejde načíst jako Qrm.");

    TJenPrvek prvek;
    {
        // Writes the element with the saver itself. The result is a readable model file whose root
        // is not a TOwnerEntity, which gets a message of its own.
        std::unique_ptr<TQuiraSaver> saver(TQuiraSaver::Create(model));
        saver->SetInput(&prvek);
        saver->DoIt();
    }
    // Drops the first message, so that the next check cannot be met by an old one.
    services.shown.clear();
    EXPECT_EQ(NactiPrvekZeSouboru(model, false), nullptr);
    EXPECT_EQ(services.LastText(), "Soubor \"" + model + "\" neobsahuje TOwnerEntity.");
}

TEST_F(ElementFiles, WrapperNamedBaUKLAnswersItsFirstChild) {
    auto wrapper = std::make_unique<TOwnerEntity>();
    wrapper->SetName("BaUKL");
    // The wrapper takes ownership of both sets. They differ in size, 2 and 1, so the count shows
    // which one was returned.
    wrapper->SetNextElement(Mnozina(2).release());
    wrapper->SetNextElement(Mnozina(1).release());
    Uloz(wrapper.get(), model);
    std::unique_ptr<TElement> loaded(NactiPrvekZeSouboru(model, true));
    auto* set = As<TZkusebniMN>(loaded.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetPocetPrvku(), 2);
    // The child has been detached from the wrapper, so the caller's unique_ptr is its sole owner.
    EXPECT_EQ(set->GetOwnersCount(), 0);

    // Any other name answers the root itself.
    wrapper->SetName("baukl");
    Uloz(wrapper.get(), model);
    std::unique_ptr<TElement> root(NactiPrvekZeSouboru(model, true));
    ASSERT_NE(As<TOwnerEntity>(root.get()), nullptr);
    EXPECT_EQ(root->GetName(), "baukl");
}

TEST_F(ElementFiles, CellColoursComeBackFromTheFile) {
    auto set = Mnozina(2);
    auto* e = As<TZkusebniPrvek>(set->FindElementByName("ODD 2"));
    ZajistiVlastnosti(e);
    NastavBarvuPolicka(e, "Kod", clAqua);
    Uloz(set.get(), model);
    std::unique_ptr<TElement> loaded(NactiPrvekZeSouboru(model, true));
    ASSERT_NE(As<TZkusebniMN>(loaded.get()), nullptr);
    auto* back = As<TZkusebniPrvek>(As<TZkusebniMN>(loaded.get())->FindElementByName("ODD 2"));
    ASSERT_NE(back, nullptr);
    // The cell is found in any case of its name. A cell that was never coloured answers clInfoBk.
    EXPECT_EQ(BarvaPolicka(back, "kod"), clAqua);
    EXPECT_EQ(BarvaPolicka(back, "Text"), clInfoBk);
    // The colours travel in the file without being counted as elements of the set.
    EXPECT_EQ(As<TZkusebniMN>(loaded.get())->GetPocetPrvku(), 2);
}

TEST_F(ElementFiles, TwoBackupsRotate) {
    // Nothing exists yet to back up, so the first save makes no backup even though two are
    // allowed.
    Uloz(Mnozina(1).get(), model, 2);
    EXPECT_EQ(Soubory(dir), std::vector<std::string>{"mnozina.qrm"});
    const std::string a = testsupport::ReadBytes(model);
    Uloz(Mnozina(2).get(), model, 2);
    const std::string b = testsupport::ReadBytes(model);
    EXPECT_EQ(testsupport::ReadBytes(Zaloha(model, 1)), a);
    // Backup 1 moves to 2 and the current file becomes 1: 2 holds a, 1 holds b. The fourth save
    // pushes a out, and b moves to 2.
    Uloz(Mnozina(3).get(), model, 2);
    EXPECT_EQ(testsupport::ReadBytes(Zaloha(model, 2)), a);
    EXPECT_EQ(testsupport::ReadBytes(Zaloha(model, 1)), b);
    Uloz(Mnozina(4).get(), model, 2);
    EXPECT_EQ(testsupport::ReadBytes(Zaloha(model, 2)), b);
    EXPECT_EQ(Soubory(dir), (std::vector<std::string>{"mnozina.qrm", "mnozina1.qrm", "mnozina2.qrm"}));
    std::unique_ptr<TElement> loaded(NactiPrvekZeSouboru(model, true));
    ASSERT_NE(As<TZkusebniMN>(loaded.get()), nullptr);
    EXPECT_EQ(As<TZkusebniMN>(loaded.get())->GetPocetPrvku(), 4);

    // Without backups the file is replaced alone; a missing folder is made.
    const std::string hlubsi = (dir / "a" / "b" / "m.qrm").string();
    Uloz(Mnozina(1).get(), hlubsi, 0);
    Uloz(Mnozina(2).get(), hlubsi, 0);
    EXPECT_EQ(Soubory(dir / "a" / "b"), std::vector<std::string>{"m.qrm"});
}

TEST_F(ElementFiles, FailedSaveLeavesTheModelFileAndBackups) {
    Uloz(Mnozina(1).get(), model, 2);
    Uloz(Mnozina(2).get(), model, 2);
    const std::string predtim = testsupport::ReadBytes(model), zaloha1 = testsupport::ReadBytes(Zaloha(model, 1));

    // Enough data that part of it reaches the disk before the save breaks off.
    auto set = std::make_unique<TOwnerEntity>();
    for (int i = 0; i < 300; ++i) {
        auto* p = new TPadajiciPrvek();
        p->hodnota = std::string(100, 'x');
        set->SetNextElement(p);
    }
    // 200 reads succeed and the next one throws, with part of the 300 values still unwritten.
    TPadajiciPrvek::padatPo = 200;
    // Called directly, because Uloz would count the expected message as a failure.
    UlozMnozinuDoSouboru(set.get(), model, 2);
    EXPECT_EQ(services.Texts(), std::vector<std::string>{"Chyba při ukládání do bloku \"" + model + "\"  č.6"});
    EXPECT_EQ(testsupport::ReadBytes(model), predtim);
    EXPECT_EQ(testsupport::ReadBytes(Zaloha(model, 1)), zaloha1);
    // No partial file is left, and the backups have not rotated, since there is no "mnozina2.qrm".
    // A save must therefore be complete before it touches the existing files.
    EXPECT_EQ(Soubory(dir), (std::vector<std::string>{"mnozina.qrm", "mnozina1.qrm"}));
    std::unique_ptr<TElement> loaded(NactiPrvekZeSouboru(model, true));
    ASSERT_NE(As<TZkusebniMN>(loaded.get()), nullptr);
    EXPECT_EQ(As<TZkusebniMN>(loaded.get())->GetPocetPrvku(), 2);
}

// The lock -----------------------------------------------------------------------------------------

TEST_F(ElementFiles, FreeLockIsTakenAndReleased) {
    auto set = SdilenaMnozina();
    // Without a lock file the holder is "nikdo".
    EXPECT_EQ(DrzitelZamku(model), "nikdo");
    set->SetPouzeCteni(false);
    EXPECT_FALSE(set->PouzeCteni);
    EXPECT_TRUE(Otazka::radky.empty());
    // The lock records both the computer and the user, and both decide whose it is.
    os::TIniFile ini(SouborZamku(model));
    EXPECT_EQ(ini.ReadString("Sdileni", "Prave_uziva", ""), JmenoPocitace());
    EXPECT_EQ(ini.ReadString("Sdileni", "Uzivatel", ""), os::UserName());

    set->SetPouzeCteni(false);  // already ours: no question
    EXPECT_TRUE(Otazka::radky.empty());
    set->SetPouzeCteni(true);
    EXPECT_TRUE(set->PouzeCteni);
    EXPECT_EQ(DrzitelZamku(model), "nikdo");
    EXPECT_TRUE(services.shown.empty()) << services.LastText();
    // Releasing frees the entry but leaves the lock file in the folder, so the mere presence of
    // the file does not mean that the set is in use.
    EXPECT_EQ(Soubory(dir), std::vector<std::string>{"mnozina.UZI"});
}

TEST_F(ElementFiles, RefusedTakeOverLeavesTheSetReadOnlyAndTheLockUnchanged) {
    ZapisZamek("JINY-PC");
    const std::string zamek = testsupport::ReadBytes(SouborZamku(model));
    auto set = SdilenaMnozina();
    // Set to writable by hand, so the refusal has to write true back and not merely leave the flag
    // alone.
    set->PouzeCteni = false;
    set->SetPouzeCteni(false);
    EXPECT_TRUE(set->PouzeCteni);
    EXPECT_EQ(Otazka::radky, (std::vector<std::string>{
                                 "Soubor \"" + model + "\"", "je uživatelem \"JINY-PC\" již otevřen pro zápis.",
                                 "Pokud jej přepišete, nemusí se zapsat některé změny. Chcete přesto zapsat?"}));
    EXPECT_EQ(testsupport::ReadBytes(SouborZamku(model)), zamek);

    // The same set may ask again. This time the answer is yes, and the lock passes to this
    // computer.
    Otazka::odpoved = true;
    set->SetPouzeCteni(false);
    EXPECT_FALSE(set->PouzeCteni);
    EXPECT_EQ(DrzitelZamku(model), JmenoPocitace());
}

TEST_F(ElementFiles, ReleasingAnothersLockLeavesIt) {
    ZapisZamek("JINY-PC");
    const std::string zamek = testsupport::ReadBytes(SouborZamku(model));
    auto set = SdilenaMnozina();
    // The set believes it may write while the lock names another computer. Closing makes it
    // read-only but must not free a lock it does not hold.
    set->PouzeCteni = false;
    set->SetPouzeCteni(true);
    EXPECT_TRUE(set->PouzeCteni);
    EXPECT_EQ(testsupport::ReadBytes(SouborZamku(model)), zamek);
}

TEST_F(ElementFiles, AnotherUserOfThisComputerIsAsked) {
    // The computer matches and just the user differs, which is enough for the lock to count as
    // foreign.
    ZapisZamek(JmenoPocitace(), os::UserName() + "-jiny");
    auto set = SdilenaMnozina();
    set->SetPouzeCteni(false);
    EXPECT_TRUE(set->PouzeCteni);
    ASSERT_EQ(Otazka::radky.size(), 3u);
    // The question names the computer, not the user, even when the user is what differs.
    EXPECT_EQ(Otazka::radky[1], "je uživatelem \"" + JmenoPocitace() + "\" již otevřen pro zápis.");
    // Nor does closing release that user's lock.
    set->PouzeCteni = false;
    set->SetPouzeCteni(true);
    EXPECT_EQ(DrzitelZamku(model), JmenoPocitace());
}

TEST_F(ElementFiles, SetOutsideTheLockNeverTouchesIt) {
    auto set = SdilenaMnozina();
    // Without lock control the setter changes the flag and nothing else: the folder stays empty
    // through both calls.
    set->KontrolovatSdileni = false;
    set->SetPouzeCteni(false);
    EXPECT_FALSE(set->PouzeCteni);
    set->SetPouzeCteni(true);
    EXPECT_TRUE(set->PouzeCteni);
    EXPECT_TRUE(Soubory(dir).empty());
}

TEST_F(ElementFiles, LockOfALoadedSetFollowsTheFileItCameFrom) {
    // The file names another place, where this computer holds a lock.
    fs::create_directories(dir / "jinde");
    const std::string jinde = (dir / "jinde" / "cizi.qrm").string();
    auto set = SdilenaMnozina();
    set->AdresaQrmu = jinde;
    // Takes a real lock at the other place, so that a wrong release during loading would have
    // something to change.
    set->SetPouzeCteni(false);
    ASSERT_EQ(DrzitelZamku(jinde), JmenoPocitace());
    const std::string zamekJinde = testsupport::ReadBytes(SouborZamku(jinde));
    // Assigned directly, so the set is saved as read-only while its lock at the other place stays
    // held. The saved file thus carries that address along with the flags.
    set->PouzeCteni = true;
    Uloz(set.get(), model);

    std::unique_ptr<TElement> loaded(NactiPrvekZeSouboru(model, true));
    auto* back = As<TZkusebniMN>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->KontrolovatSdileni);
    EXPECT_TRUE(back->PouzeCteni);
    EXPECT_EQ(back->AdresaQrmu, model);
    // Reading released nothing there and took nothing here.
    EXPECT_EQ(testsupport::ReadBytes(SouborZamku(jinde)), zamekJinde);
    EXPECT_FALSE(fs::exists(SouborZamku(model)));

    // The first deliberate change after loading goes to the lock beside the loaded file.
    back->SetPouzeCteni(false);
    EXPECT_FALSE(back->PouzeCteni);
    EXPECT_EQ(DrzitelZamku(model), JmenoPocitace());
    EXPECT_EQ(testsupport::ReadBytes(SouborZamku(jinde)), zamekJinde);
    EXPECT_TRUE(services.shown.empty()) << services.LastText();
}

TEST_F(ElementFiles, LockThatCannotBeWrittenIsReported) {
    auto set = SdilenaMnozina();
    // The folder "neni" is never made, so the lock file cannot be created there.
    set->AdresaQrmu = (dir / "neni" / "m.qrm").string();
    set->SetPouzeCteni(false);
    EXPECT_TRUE(set->PouzeCteni);  // as it was
    const auto texts = services.Texts();
    ASSERT_EQ(texts.size(), 3u);
    // Only the beginning is compared, as the rest of the line carries the error text. rfind with
    // position 0 matches at the start or not at all.
    EXPECT_EQ(texts[0].rfind(" chyba v TLesniMnozina.SetPouzeCteni chy=", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1], "AO=" + set->AdresaQrmu);
    EXPECT_EQ(texts[2], "historie=h");
}

TEST_F(ElementFiles, QuestionWithoutTheDialogIsAMessageBoxThatDefaultsToNo) {
    // Removing the handler makes the set ask through the UI service. TearDown still restores the
    // one kept in SetUp.
    SetOtazkaPrevzeti(nullptr);
    ZapisZamek("JINY-PC");
    auto set = SdilenaMnozina();
    set->SetPouzeCteni(false);
    EXPECT_TRUE(set->PouzeCteni);
    ASSERT_EQ(services.shown.size(), 1u);
    EXPECT_EQ(services.shown[0].message.buttons, ui::Buttons::YesNo);
    // No reply was prepared, so the recorded answer is the default of the box, and the set stays
    // read-only.
    EXPECT_EQ(services.shown[0].answer, ui::Answer::No);

    // The prepared answer is used by the next question, and the foreign lock no longer stops the
    // set from becoming writable.
    services.Reply(ui::Answer::Yes);
    set->SetPouzeCteni(false);
    EXPECT_FALSE(set->PouzeCteni);
}

}  // namespace
