/*
 * Runs the whole table computation from one call: it empties the old record, creates the tables,
 * walks the unit's compartments twice, writes the final tables and exports, and stores the record
 * of the run. The walk hands each stand to the handler of its pass, and the sums gathered on the
 * form are written out per compartment or after pass 2. Messages are processed between stands, so
 * the form must cope with a cancel request or a second start in the middle of a run. Konec
 * releases everything on success and on failure alike.
 */
#include "report/tables/computation.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data_sources/compartment_walk.h"
#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/unit_sets.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/computed_record.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/report_helpers.h"
#include "report/tables/area_table_data.h"
#include "report/tables/progress.h"
#include "report/tables/recapitulation.h"
#include "report/tables/table1_data.h"
#include "report/tables/table2_data.h"
#include "report/tables/table3_data.h"
#include "report/tables/table4_data.h"
#include "report/tables/walk.h"

namespace fs = std::filesystem;

std::unique_ptr<TFVypoc> FVypoc;

namespace {

const char* const kVypocteneLHC = kSekceSpoctenehoCelku;
const std::string kZakladniText = "Probíhá výpočet";

// The folder and the file name are joined as they stand, so AdresarTabulek must already end with a
// separator.
std::string DexaIni() { return AdresarTabulek + "Dexa.ini"; }

std::string JmenoProgramu() {
    std::error_code chyba;
    // The error code keeps a failed read from throwing; the name is then empty.
    return fs::read_symlink("/proc/self/exe", chyba).filename().string();
}

// Names 0..3 to the first text, 4..7 to the second, 8..11 to the third; each followed by ", "
// unless it is the list's last entry.
void RozdelNazvy(const TSeznPlo& seznam, std::initializer_list<std::string*> texty) {
    for (std::string* t : texty) t->clear();
    // Names beyond four per text are dropped. With five names, the first text holds four and ends
    // with ", ", because the comma test looks at the whole list, and the second text holds the
    // fifth without one.
    const int pocet = std::min<int>(seznam.Count(), 4 * static_cast<int>(texty.size()));
    for (int i = 0; i < pocet; ++i) {
        std::string& t = **(texty.begin() + i / 4);
        t += rtl::Trim(seznam.Objects(i).Nazev);
        if (i != seznam.Count() - 1) t += ", ";
    }
}

}  // namespace

bool JeOddeleniVybrano(std::int32_t ODD) {
    if (!LadiciSeznamOddeleni || LadiciSeznamOddeleni->empty()) return true;
    // The selection is compared as text, so its entries must be written as IntToStr writes them:
    // "12" matches compartment 12, "012" does not.
    const std::string cislo = rtl::IntToStr(ODD);
    return std::find(LadiciSeznamOddeleni->begin(), LadiciSeznamOddeleni->end(), cislo) != LadiciSeznamOddeleni->end();
}

int ObdobiPlatnosti(const std::string& Od, const std::string& Do) {
    // Both end years count: 2001 to 2010 gives 10. A missing end year reads 0, makes the result
    // negative and so falls back to 10.
    const int obdobi = rtl::StrToIntDef(Do, 0) - rtl::StrToIntDef(Od, 0) + 1;
    return obdobi < 1 ? 10 : obdobi;
}

TFVypoc::TFVypoc() {
    for (db::TTable* t : {&PracTab, &TabPloch, &TabSumLHC, &TabVych, &TabMelDr, &TabDuvTO, &TabDuvTO_N, &TabZalDrev,
                          &TabHolina, &TabGenKl, &TabPlocha, &TabOblasti, &TabOkresy})
        t->DatabaseName = "DexaPracovni";
    TabCisDrev.DatabaseName = "DexaCiselnik";
    TabCisDrev.TableName = "Cis_drev.DB";
    TabCisDrev.SetIndexFieldNames("CKOD");
    TabPHSMelDr.DatabaseName = "DexaPHS";
    TabPHSMelDr.TableName = "MEL_DREV.DB";
    TabPlocha.TableName = "TabPlocha.db";
    TabOblasti.TableName = "TabOblasti.db";
    TabOkresy.TableName = "TabOkresy.db";
    // SpustVypocet asks for the form by this same text, so the two must change together.
    ZapisOkno(this, "TFVypoc");
}

TFVypoc::~TFVypoc() { VymazOkno(this); }

void TFVypoc::PridejSkupinuObmyti(int Obmyti, int ObnDoba, double Plocha, double PlochaSkut) {
    // The key joins both numbers, 110 and 30 giving 11030, and stays unique as long as ObnDoba is
    // between 0 and 99. A repeated pair adds to the existing group, and a new one goes to the end,
    // so the list keeps the order of first occurrence.
    const int klic = Obmyti * 100 + ObnDoba;
    for (auto& s : *SkupinyObmyti)
        if (s->Klic == klic) {
            s->Plocha[0] += Plocha;
            s->PlochaSkut[0] += PlochaSkut;
            return;
        }
    auto s = std::make_unique<TSkupinaObmyti>();
    s->Klic = klic;
    s->Obmyti = Obmyti;
    s->ObnDoba = ObnDoba;
    s->Plocha[0] = Plocha;
    s->PlochaSkut[0] = PlochaSkut;
    SkupinyObmyti->push_back(std::move(s));
}

void TFVypoc::Timer1Timer() {
    FHlaska1().SetProgress(Postup);
    FHlaska1().Repaint();
}

// The timer does not fire by itself; it is polled here, so the progress display moves only as
// often as the run calls this method.
void TFVypoc::ZpracujZpravy() {
    ui::ProcessMessages();
    if (!Timer1.Enabled) return;
    const auto ted = std::chrono::steady_clock::now();
    if (ted - Timer1.Posledni >= std::chrono::milliseconds(Timer1.Interval)) {
        // The interval is counted from this moment, so a long gap between calls causes one repaint
        // and not a series of overdue ones.
        Timer1.Posledni = ted;
        Timer1Timer();
    }
}

// Step 4. The record of the last run is emptied first, so that a run that does not complete
// leaves no record over tables rebuilt from partial sums.
void TFVypoc::Priprava() {
    PrazdnyZaznam();
    NaplnDreviny(Dreviny, TabCisDrev, Nemecky, VyclenitSouse);
    VytvorSeznamKatastru();
    ZalozVychovu40();
    ZalozPlochoveTabulky();
    ZalozMelioracniDreviny();
    ZalozMimoradneTezby();
    ZalozTabulkyZalesneni();
    ZalozTabulkuGenKlas();
    ZalozTabulkyRekapitulace();
}

void TFVypoc::PrazdnyZaznam() {
    os::TIniFile ini(DexaIni());
    // Keeps DatetimeName first in a new file.
    ini.WriteString(kVypocteneLHC, "DatetimeName", ini.ReadString(kVypocteneLHC, "DatetimeName", ""));
    // Only the keys matter here. ZapisZaznam goes through the same list for the values, so a key
    // added there is both emptied at the start and filled at the end.
    for (const auto& [klic, hodnota] : ZaznamSpoctenehoCelku()) ini.WriteString(kVypocteneLHC, klic, "");
}

// Each run gets new objects, so no sums carry over from an earlier one. This must come before pass
// 1, and Konec releases what is still held.
void TFVypoc::ZalozAkumulatory() {
    SeznamUradu = std::make_unique<TSeznPlo>();
    SeznamOblasti = std::make_unique<TSeznPlo>();
    SeznamKategorii = VytvorSeznamKategorii();
    HSDrevPrIntVek = std::make_unique<THSDrevPrIntVek>();
    SeznamObmytiKat = std::make_unique<TSeznamObmytiKat>();
    Tabulka2Data = std::make_unique<TTabulka2Data>();
    Udaje = std::make_unique<TUdaje>();
    SkupinyObmyti = std::make_unique<TSkupinyObmyti>();
    CiselnikDrevin = std::make_unique<TCiselnikDrevin>();
    ModelProbirky.clear();
}

void TFVypoc::NavstivOddeleni(TOddeleni& oddeleni, bool faze2) {
    TDilecMN* dilce = oddeleni.DilecMN();
    for (int d = 0; d < dilce->GetPocetPrvku(); ++d) {
        TDilec* dilec = As<TDilec>(dilce->GetElement(d));
        if (faze2) AktDil = rtl::Copy(dilec->DIL, 1, 5);
        TPorostMN* porosty = dilec->GetPorostMN();
        for (int p = 0; p < porosty->GetPocetPrvku(); ++p) {
            ZpracujZpravy();
            // Tested right after the messages, so a request handled there stops the compartment
            // before its next stand. The caller's closing steps for the compartment still follow.
            if (Zrusit) return;
            TPorost* porost = As<TPorost>(porosty->GetElement(p));
            if (faze2) {
                AktPor = rtl::Copy(porost->POR, 1, 5);
                NavstivPorostFaze2(oddeleni, d, p, *porost);
            } else {
                NavstivPorostFaze1(oddeleni, d, p, *porost);
            }
        }
    }
}

// Step 9. A cancel request does not end the pass: the remaining compartments are still loaded
// and counted.
void TFVypoc::Faze1(int N) {
    // Reset ahead of the early return, so that a run without compartments does not keep the value
    // of the previous run.
    JeVybernyLes = false;
    if (N <= 0) return;
    ProjdiOddeleniTax(*LesniCelek, [this](TOddeleni& oddeleni) {
        // Compartments outside the selection count too, because the progress maximum is the number
        // of all compartments.
        ++Postup;
        if (JeOddeleniVybrano(oddeleni.ODD)) NavstivOddeleni(oddeleni, false);
        ZapisPorostyOddeleni();
    });
}

// Step 12: skipped after a cancel request, and left after the compartment in which it came.
void TFVypoc::Faze2(int N) {
    if (Zrusit || N <= 0) return;
    ProjdiOddeleniTax(
        *LesniCelek,
        [this](TOddeleni& oddeleni) {
            ++Postup;
            AktOdd = AktOdd2 = oddeleni.ODD;
            if (JeOddeleniVybrano(oddeleni.ODD)) NavstivOddeleni(oddeleni, true);
            // These steps run for every compartment walked, selected or not. After a cancel they
            // still write what its visited stands gathered, and only then does the condition at
            // the end stop the walk.
            ZapisPlochyOddeleni();
            SectiTabulku5();
            SectiTabulku6();
            ZapisVychovu40();
            ZapisMelioracniDreviny();
            ZapisMimoradneTezby();
            ZapisZalesneni();
            ZapisFenotypoveTridy();
        },
        [] { return !Zrusit; });
}

// Step 14: TabOkresy.DB and TabOblasti.DB in ascending order of area; the names into the
// record's texts unless the run was cancelled.
void TFVypoc::UlozUradyAOblasti() {
    // Sorting comes first because both the table rows and the names in the record's texts are
    // taken in list order.
    SeznamUradu->SortPlo();
    SeznamOblasti->SortPlo();
    SpoctenyLesniUrad.clear();
    SpoctenyLesniUrad1.clear();
    SpoctenyLesniUrad2.clear();
    auto uloz = [](db::TTable& t, const char* jmeno, const TSeznPlo& seznam) {
        t.Close();
        t.TableName = jmeno;
        t.TableType = db::ttParadox;
        // An existing table is dropped and built anew, so no rows of an earlier run remain.
        // Exclusive is held only while the table is created and filled, and is given back after
        // closing.
        if (t.Exists()) t.DeleteTable();
        t.Exclusive = true;
        t.FieldDefs.Clear();
        t.IndexDefs.Clear();
        t.FieldDefs.Add("Kod", db::TFieldType::ftString, 10);
        t.FieldDefs.Add("Nazev", db::TFieldType::ftString, 80);
        t.CreateTable();
        t.Open();
        for (int i = 0; i < seznam.Count(); ++i) {
            t.Append();
            t.FieldByName("Kod").SetAsString(seznam.Strings(i));
            t.FieldByName("Nazev").SetAsString(rtl::Trim(seznam.Objects(i).Nazev));
            t.Post();
        }
        t.Close();
        t.Exclusive = false;
    };
    uloz(TabOkresy, "TabOkresy.DB", *SeznamUradu);
    if (!Zrusit) RozdelNazvy(*SeznamUradu, {&SpoctenyLesniUrad, &SpoctenyLesniUrad1, &SpoctenyLesniUrad2});
    SeznamUradu.reset();
    uloz(TabOblasti, "TabOblasti.DB", *SeznamOblasti);
    if (!Zrusit) RozdelNazvy(*SeznamOblasti, {&SpoctenaLesniOblast, &SpoctenaLesniOblast1});
    SeznamOblasti.reset();
}

void TFVypoc::ZapisCas(const std::string& popis) {
    // Without an open log this does nothing, so callers need not check whether the timing file is
    // wanted. Flushing keeps each stamp in the file even if a later step fails.
    if (!casVyp_.is_open()) return;
    const rtl::TDateTime ted = rtl::Now();
    casVyp_ << popis << rtl::DateToStr(ted) << ' ' << rtl::TimeToStr(ted) << "\r\n";
    casVyp_.flush();
}

// Step 20: the record of a complete run.
void TFVypoc::ZapisZaznam() {
    os::TIniFile ini(DexaIni());
    ini.WriteString(kVypocteneLHC, "DatetimeName", DatetimeName);
    for (const auto& [klic, hodnota] : ZaznamSpoctenehoCelku()) ini.WriteString(kVypocteneLHC, klic, hodnota);
    ini.WriteString("Sestavy", "jazyk", Nemecky ? "nemecky" : "cesky");
    // An option that is off is written as empty text and not left out, which overwrites the value
    // of an earlier run.
    ini.WriteString(kVypocteneLHC, "Etat_32e", FNastVyp.CB32eInd.Checked ? "induktivni" : "");
    ini.WriteString(kVypocteneLHC, "Etat_32g", FNastVyp.CB32gInd.Checked ? "induktivni" : "");
    ini.WriteString(kVypocteneLHC, "Etat_PtO", FNastVyp.CBPtOInd.Checked ? "induktivni" : "");
    ini.WriteString("Program", "Jmeno", JmenoProgramu());
    ini.WriteString("Program", "Verze", TextVerze);
}

// Step 21, however the run ends.
void TFVypoc::Konec() {
    Timer1.Enabled = false;
    if (casVyp_.is_open()) casVyp_.close();
    for (db::TTable* t : {&PracTab, &TabCisDrev, &TabPloch, &TabSumLHC, &TabVych, &TabMelDr, &TabDuvTO, &TabDuvTO_N,
                          &TabZalDrev, &TabHolina, &TabGenKl, &TabPHSMelDr, &TabPrumZakm, &TabPlocha, &TabOblasti,
                          &TabOkresy})
        t->Close();
    // A run that failed in pass 1 leaves the recapitulation's table open and its sums alive.
    if (FTRekap) FTRekap->UvolniRekapitulaci();
    // The databases are closed after the tables that use them.
    if (FDexaGlo)
        for (db::TDatabase* d : {&FDexaGlo->DBCiselnik, &FDexaGlo->DBPracovni, &FDexaGlo->DBPHS}) d->Close();
    HSDrevPrIntVek.reset();
    Tabulka2Data.reset();
    SkupinyObmyti.reset();
    if (Udaje) Udaje->Uvolni();
    Udaje.reset();
    SeznamObmytiKat.reset();
    SeznamUradu.reset();
    SeznamOblasti.reset();
    SeznamKategorii.reset();
    CiselnikDrevin.reset();
    PlochovaData.reset();
    // Nothing of the species lists lives on into the next run.
    Dreviny = TSeznamyDrevin();
    // Cleared only once the run's data is gone, so a start arriving earlier is still refused.
    // SpustVypocet destroys the form only when this is false and the form is closed.
    VypocetBezi = false;
    FHlaska1().Close();
    Close();
}

void TFVypoc::VypoctiVse() {
    // Message processing inside a run can bring a second start, which is ignored here.
    if (VypocetBezi) return;
    VypocetBezi = true;
    ZvlastniStatusy = MnozinaZvlastnichStatusu(VerzeProBrodenvald);
    try {
        // The viewers hold the result tables the run makes anew.
        ZavriOkna(JeProhlizecVysledku);
        THlaska1& hlaska = FHlaska1();
        hlaska.SetLSKurouVisible(PocitatSKurou);
        hlaska.SetProgress(0);
        hlaska.SetText(kZakladniText);
        Priprava();

        TSeznamRetezcu* seznam = LesniCelek ? LesniCelek->SeznamOddeleni() : nullptr;
        // Without a unit or its list N is 0 and both passes return at once, which is why they may
        // dereference LesniCelek after testing N alone.
        const int N = seznam ? static_cast<int>(seznam->Radky.size()) : 0;
        if (LesniCelek) {
            LesniCelek->ObnovANactiVse();
            TLHC* lhc = LesniCelek->GetLHC();
            SpoctenyTypDat = lhc->PUVOD_DAT;
            SpoctenyKodLHC = rtl::IntToStr(lhc->LHC_KOD);
            SpoctenyNazevLHC = lhc->LHC_NAZ;
            PredejLHCRekapitulaci(lhc->LHC_KOD, lhc->LHC_NAZ);
        }
        SpoctenaPlatnostOd = PlatnostOd;
        SpoctenaPlatnostDo = PlatnostDo;
        T = ObdobiPlatnosti(SpoctenaPlatnostOd, SpoctenaPlatnostDo);

        hlaska.SetMaxValue(N);
        hlaska.Show();
        Postup = 0;
        ZalozAkumulatory();

        hlaska.SetText(kZakladniText + " - 1. fáze");
        ZpracujZpravy();
        Timer1.Enabled = true;
        // Counting from now gives the first repaint after one full interval.
        Timer1.Posledni = std::chrono::steady_clock::now();
        // Read once, so that opening and closing the PROBPROC output follow the same answer for
        // the whole run.
        const bool prumzakm = JeAdresarPrumZakm();
        if (prumzakm) {
            casVyp_.open(os::ResolvePath(AdresarPrumZakm()) / "CasVyp.txt", std::ios::binary | std::ios::trunc);
            ZapisCas(" Start : ");
        }

        Faze1(N);
        // The workbook is saved between finishing the recapitulation and releasing it, so keep
        // these three calls in this order.
        UkonciRekapitulaci();
        UlozSesit();
        UvolniRekapitulaci();
        Postup = 0;
        ZpracujZpravy();
        // After a cancel pass 1 has seen only part of the stands, so these averages are not
        // stored.
        if (!Zrusit) HSDrevPrIntVek->UlozPrumZakm(Dreviny.DrevinyPrumZakm, TabPrumZakm, SpoctenyKodLHC);

        hlaska.SetText(kZakladniText + " - 2. fáze");
        ZpracujZpravy();
        if (prumzakm) {
            ZalozProbProc();
            ZapisCas(" Po 1. fazi : ");
        }
        TabCisDrev.Open();
        if (LesniCelek) LesniCelek->ObnovANactiVse();
        Faze2(N);

        Timer1.Enabled = false;
        TabCisDrev.Close();
        hlaska.SetProgress(Postup);
        hlaska.Repaint();
        if (prumzakm) ZavriProbProc();
        hlaska.SetText("Dokončují se finální sestavy XLS a RTF");
        ZpracujZpravy();

        UlozUradyAOblasti();
        ZapisCas(" Po 2. fazi : ");
        if (casVyp_.is_open()) casVyp_.close();

        int rok, mesic, den;
        const rtl::TDateTime ted = rtl::Now();
        rtl::DecodeDate(ted, rok, mesic, den);
        // The fraction of the day times 24 is the hour. The small addition keeps an exact hour
        // such as 14:00 from coming out as 13.9999999 and being cut to 13.
        const int hodina = static_cast<int>((ted - static_cast<long long>(ted)) * 24.0 + 1e-9);
        // Year 2001, month 3, day 5 and hour 7 give "2001030507"; the fixed widths make the text
        // sort by time.
        DatetimeName = rtl::Format("%4.4d%2.2d%2.2d%2.2d", {rok, mesic, den, hodina});
        os::TIniFile(DexaIni()).WriteString(kVypocteneLHC, "DatetimeName", DatetimeName);

        // A cancel does not skip the final tables; they are written from what was gathered, and
        // only ZapisZaznam is held back.
        UlozTabulku2();
        UlozTabulku3();
        UlozTabulku4();
        UlozTabulku5();
        UlozTabulku6();
        ZapisSumarPloch();
        DokonciVychovu40();
        DokonciMelioracniDreviny();
        DokonciMimoradneTezby();
        DokonciZalesneni();
        UzavriTabulkuGenKlas();
        UlozTabulku1();

        if (FNastVyp.CBDoExceku.Checked) UvolniXls();
        if (FNastVyp.CBDoRTF.Checked) {
            RtfMelioracniDreviny();
            // Each document is saved before the next one is built, so every builder added here
            // needs its own save.
            UlozRtf(AdresarTabulek);
            RtfOdchylkyTezby(false);
            UlozRtf(AdresarTabulek);
            RtfOdchylkyTezby(true);
            UlozRtf(AdresarTabulek);
            for (int druh = 0; druh <= 3; ++druh) {
                RtfZalesneni(druh);
                UlozRtf(AdresarTabulek);
            }
            RtfZalesneniPoDrevinach();
            UlozRtf(AdresarTabulek);
            RtfFenotypoveTridy();
            UlozRtf(AdresarTabulek);
            RtfVychova40(SpoctenyNazevLHC, SpoctenaPlatnostOd + "-" + SpoctenaPlatnostDo);
            UlozRtf(AdresarTabulek);
        }
        if (!Zrusit) ZapisZaznam();
    } catch (...) {
        // Releases the run before the exception goes on to SpustVypocet; otherwise VypocetBezi
        // would stay set and block every later start.
        Konec();
        throw;
    }
    Konec();
}

void SpustVypocet() {
    if (!FVypoc || !JeFormularOtevren("TFVypoc")) FVypoc = std::make_unique<TFVypoc>();
    // Czech is the default for each run; only "nemecky" in the ini file, in any case and with
    // blanks around it, selects German.
    Nemecky = false;
    const os::TIniFile qdl(AdresarProgramu + "qdl.ini");
    if (rtl::Trim(rtl::AnsiLowerCase(qdl.ReadString("Sestavy", "Jazyk", ""))) == "nemecky") Nemecky = true;
    try {
        FVypoc->VypoctiVse();
    } catch (const rtl::EProgramExit&) {
        throw;
    } catch (const std::exception& e) {
        ui::ShowError(e.what());
    }
    ui::ProcessMessages();
    // The form is destroyed here and not in its own Konec, which still runs inside it. The pointer
    // is tested again because the messages just processed may have led to another call that
    // released it.
    if (FVypoc && FVypoc->Zavreno() && !VypocetBezi) FVypoc.reset();
}
