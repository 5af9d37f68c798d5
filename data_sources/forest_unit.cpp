/*
 * Makes the parts of a loaded forest unit when they are first asked for and takes them down in a
 * fixed order. Elements are held by reference number and looked up at every use, while the data
 * modules are owned through unique pointers. JakBylNacten links the two: starting a taxation
 * module sets it, and the directory readers compare it to pick the module whose database
 * parameters they cut the path from. The attached directory item, when there is one, supplies or
 * overrides some of these directories.
 */
#include "data_sources/forest_unit.h"

#include "code_tables/code_list_container.h"
#include "code_tables/code_tables.h"
#include "code_tables/ownerships.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/old_lhp160_driver.h"
#include "data_sources/ovr97.h"
#include "data_sources/ovr98.h"
#include "data_sources/qvt_source.h"
#include "data_sources/source_choice.h"
#include "data_sources/sql_forest_db.h"
#include "data_sources/standard_driver.h"
#include "data_sources/unit_list.h"
#include "data_sources/unit_map_blocks.h"
#include "forest_model/lhc.h"
#include "framework/registry/class_registry.h"
#include "framework/tools/small_tools.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

// Reading a published property can do work: LHC creates the unit when there is none, and
// ZdrojNazev or PHSNazev may start a data module.
void TLesniCelek::Publish(TPublisher<TLesniCelek>& p) {
    p.Prop("LHC", &TLesniCelek::GetLHC, &TLesniCelek::SetLHC);
    p.Prop("JakBylNacten", &TLesniCelek::JakBylNacten);
    p.Prop("adresarObecnychDatLHP", &TLesniCelek::adresarObecnychDatLHP);
    p.Prop("AdresarStandardu", &TLesniCelek::AdresarStandardu);
    p.Prop("AdresarIsKarnu", &TLesniCelek::GetAdresarIsKarnu);
    p.Prop("AdrStandardIniFile", &TLesniCelek::AdrStandardIniFile);
    p.Prop("AdresarTabulky_TBSepMaj", &TLesniCelek::GetAdresarTabulky_TBSepMaj);
    p.Prop("ZdrojNazev", &TLesniCelek::GetZdrojNazev);
    p.Prop("PHSNazev", &TLesniCelek::GetPHSNazev);
    p.Prop("TransforDleMajiteleMN", &TLesniCelek::GetTransforDleMajiteleMN);
    // SeznamExportStandard is the inherited property, answered by this root's reader.
    p.Prop("SeznamStandardPP_FST", &TLesniCelek::GetSeznamStandardPP_FST);
    p.Prop("SeznamStandardCPP_FST", &TLesniCelek::GetSeznamStandardCPP_FST);
    p.Prop("SeznamStandardCPJ_FST", &TLesniCelek::GetSeznamStandardCPJ_FST);
    p.Prop("SeznamStandardCPB_FST", &TLesniCelek::GetSeznamStandardCPB_FST);
    p.Prop("SeznamStandardBZL_FST", &TLesniCelek::GetSeznamStandardBZL_FST);
    p.Prop("SeznamStandardJP_FST", &TLesniCelek::GetSeznamStandardJP_FST);
    p.Prop("SeznamStandardOST_FST", &TLesniCelek::GetSeznamStandardOST_FST);
    p.Prop("SeznamStandardLHC_FST", &TLesniCelek::GetSeznamStandardLHC_FST);
    p.Prop("AdresarMapy", &TLesniCelek::GetAdresarMapy, &TLesniCelek::SetAdresarMapy);
    p.Prop("stareOddeleni", &TLesniCelek::GetstareOddeleni);
    // OddeleniABlokMapy is a string list, no element: its copy "OddeleniABlokMapy_elem" is the
    // root's child.
    p.Prop("OddDilPorSkABlokMapy", &TLesniCelek::GetOddDilPorSkABlokMapy);
}

TLesniCelek::TLesniCelek() { bezBarev_ = true; }
TLesniCelek::TLesniCelek(TEnvelopeTag t) : Derive(t) {}

TLesniCelek::~TLesniCelek() {
    dtbLes_.reset();
    if (oraQVT_) {
        // Elements that outlive the root must not reach the freed module for their names.
        if (auto* container = As<TCiselQuira>(ObjectOfReferenceNumber(ciselQuira_)); container && container->FormSQL() == oraQVT_.get())
            container->SetFormSQL(nullptr);
        // The connection is closed while its module still exists, and only after the container has
        // let go of the module.
        oraQVT_->QVT_Database.Close();
        oraQVT_.reset();
    }
    // This has to run before the two resets below: the lists come from the modules, and code
    // tables that had not forgotten the lent tables would keep dangling pointers.
    if (auto* ciselnik = As<tciselnik>(ObjectOfReferenceNumber(ciselnik_))) {
        // The member is tested instead of calling Ovr98(), which would start a new module during
        // destruction.
        if (ovr98_)
            for (auto* t : ovr98_->VsechnyTabulky()) ciselnik->ZapomenTabulku(t);
        if (ovr_)
            for (auto* t : ovr_->VsechnyTabulky()) ciselnik->ZapomenTabulku(t);
    }
    ovr98_.reset();
    ovr_.reset();
}

TOvr98* TLesniCelek::Ovr98() {
    if (!ovr98_) {
        ZdrojUzVybran = true;
        auto modul = std::make_unique<TOvr98>();
        try {
            modul->FormCreate();
        } catch (const rtl::Exception& e) {
            ui::ShowError(e.Message);
        }
        // The module is kept even after a start-up failure that was shown, so later calls return
        // it and do not try again. An exception of another type skips this line: ovr98_ stays
        // empty and the next call starts afresh.
        ovr98_ = std::move(modul);
        JakBylNacten = "Vym98-Paradox";
    }
    return ovr98_.get();
}

TLHC* TLesniCelek::GetLHC() {
    auto* lhc = As<TLHC>(ObjectOfReferenceNumber(lhc_));
    if (!lhc) {
        lhc = NovyPrvekTridy<TLHC>();
        lhc_ = ReferenceNumberOf(lhc);
        SetNextElement(lhc);
    }
    return lhc;
}

// The unit held before is neither freed nor detached here; only the number that GetLHC looks up
// changes.
void TLesniCelek::SetLHC(TLHC* lhc) { lhc_ = ReferenceNumberOf(lhc); }

tciselnik* TLesniCelek::GetCiselnik() {
    auto* ciselnik = As<tciselnik>(ObjectOfReferenceNumber(ciselnik_));
    if (!ciselnik) {
        ciselnik = CreateElement<tciselnik>();
        ciselnik_ = ReferenceNumberOf(ciselnik);
        SetNextElement(ciselnik);
    }
    return ciselnik;
}

TCiselQuira* TLesniCelek::CiselQuira() {
    auto* container = As<TCiselQuira>(ObjectOfReferenceNumber(ciselQuira_));
    if (!container) {
        container = new TCiselQuira();
        container->SetName("CiselQuira");
        ciselQuira_ = ReferenceNumberOf(container);
        SetNextElement(container);
        // Read last, when the container is already registered: if the reading raises, the next
        // call returns this container without reading the file again.
        container->NactiTypyRozhodnuti(os::ApplicationDir() + "ciselnik\\CisDokum.DB");
    }
    return container;
}

TOwnerEntity* TLesniCelek::GetciselQuiraOwnEnt() { return CiselQuira(); }

// A first parameter line "PATH=C:\LES" gives "C:\LES". For any other way of reading the answer is
// a fixed phrase and not an empty string, so a caller that builds a path must check the source
// kind first.
std::string TLesniCelek::GetZdrojNazev() {
    if (JakBylNacten == "Vym97-Paradox") return AdresarZParametru(Ovr()->DB_zr.Params.Lines);
    if (JakBylNacten == "Vym98-Paradox") return AdresarZParametru(Ovr98()->DB_zr98.Params.Lines);
    return "Pěkná blbost";
}

// At most one module is asked. A parameter line "PATH=" also counts as no directory and falls
// through to the item; without an item the result is empty.
std::string TLesniCelek::GetPHSNazev() {
    std::string adresar;
    if (JakBylNacten == "Vym97-Paradox") adresar = AdresarZParametru(Ovr()->DB_ph.Params.Lines);
    if (JakBylNacten == "Vym98-Paradox") adresar = AdresarZParametru(Ovr98()->DB_ph98.Params.Lines);
    // Without a data module's directory, the directory item's auxiliary data.
    if (adresar.empty())
        if (auto* polozka = GetPolozkaSeznamu()) adresar = polozka->AdresarPomDat_SC;
    return adresar;
}

std::string TLesniCelek::GetAdresarMapy() const {
    // An attached item wins even when its directory is empty.
    if (auto* polozka = GetPolozkaSeznamu()) return polozka->AdresarMapy_SC;
    return adresarMapy_;
}

void TLesniCelek::SetAdresarMapy(const std::string& adresar) {
    // The own copy is written too, so the directory remains after the item is gone.
    adresarMapy_ = adresar;
    if (auto* polozka = GetPolozkaSeznamu()) polozka->AdresarMapy_SC = adresar;
}

TpolozkaSeznamuCelku* TLesniCelek::GetPolozkaSeznamu() const {
    return As<TpolozkaSeznamuCelku>(ObjectOfReferenceNumber(polozkaSeznamu_));
}

void TLesniCelek::SetPolozkaSeznamu(TpolozkaSeznamuCelku* polozka) { polozkaSeznamu_ = ReferenceNumberOf(polozka); }

// With AdresarStandardu "C:\STD" and the INI file "C:\STD\QVT.INI" the result is
// "C:\STD\ISKARNQVT"; with any other INI file it is "C:\STD\ISKARN".
std::string TLesniCelek::GetAdresarIsKarnu() {
    return AdresarStandardu + (NazyvaQvtIni(AdrStandardIniFile) ? "\\ISKARNQVT" : "\\ISKARN");
}

std::string TLesniCelek::GetAdresarTabulky_TBSepMaj() {
    const std::uint8_t kind = GetZdrojDat();
    // Other kinds get an empty path, since GetZdrojNazev may answer them with its phrase.
    if (kind == 1 || kind == 2) return GetZdrojNazev() + "/TBSepMaj.DB";
    return {};
}

std::int32_t TLesniCelek::GetstareOddeleni() {
    // Looked up directly and not through GetLHC, so reading this property never creates a unit.
    auto* lhc = As<TLHC>(ObjectOfReferenceNumber(lhc_));
    if (!lhc) return -1;
    TLesniMnozina* oddeleni = lhc->GetOddeleniMN();
    if (!oddeleni) return -1;
    // Trimming accepts padded names: "  7" gives 7, while an empty name gives -1.
    return rtl::StrToIntDef(rtl::Trim(oddeleni->JmenoStarehoPrvku), -1);
}

std::string AdresarZParametru(const std::vector<std::string>& parametry) {
    if (parametry.empty()) return {};
    const std::string& line = parametry.front();
    // Only the first "=" separates, so "PATH=D:\A=B" gives "D:\A=B".
    const auto eq = line.find('=');
    return eq == std::string::npos ? line : line.substr(eq + 1);
}

bool NazyvaQvtIni(const std::string& soubor) {
    // In any directory, whichever separator the stored path uses.
    return rtl::Pos("\\QVT.INI", soubor) > 0 || rtl::Pos("/QVT.INI", soubor) > 0;
}
