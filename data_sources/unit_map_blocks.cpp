/*
 * Finds out which map-block directory each compartment and each stand group of a forest unit
 * belongs to, and loads the unit's owner transformations. Block data comes from the P0110.DBF
 * tables under the map directory; it is loaded from a saved file where one fits, otherwise built
 * from the tables and saved. Each result is made on first request and kept. Sets that were loaded
 * or built become children of the unit, found again by reference number, while a separately owned
 * empty set stands in when there is nothing to load. The unit's directory item supplies the
 * directories, and without it the results stay empty.
 */
#include "data_sources/unit_map_blocks.h"

#include <filesystem>
#include <memory>

#include "code_tables/code_list_container.h"
#include "code_tables/ownerships.h"
#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/map_block_merge.h"
#include "data_sources/unit_list.h"
#include "forest_model/element_files.h"
#include "framework/expr/selectors.h"
#include "framework/files/file_elements.h"
#include "framework/registry/class_registry.h"
#include "framework/values/type_elements.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

void TOddDilPorSkABlokMapy::Publish(TPublisher<TOddDilPorSkABlokMapy>& p) {
    p.Prop("SOdd", &TOddDilPorSkABlokMapy::SOdd);
    p.Prop("SDil", &TOddDilPorSkABlokMapy::SDil);
    p.Prop("SPor", &TOddDilPorSkABlokMapy::SPor);
    p.Prop("SPsk", &TOddDilPorSkABlokMapy::SPsk);
    p.Prop("SDirKalveu", &TOddDilPorSkABlokMapy::SDirKalveu);
    p.Prop("SDirQrmu", &TOddDilPorSkABlokMapy::SDirQrmu);
}

void RegisterMapBlockClasses() {
    static const bool done = [] {
        RegisterElementClass<TOddDilPorSkABlokMapy>();
        RegisterElementClass<TOddDilPorSkABlokMapyMN>();
        return true;
    }();
    (void)done;
}

namespace {

// The file names bring their own leading separator, because directory and name are simply joined
// before os::NativePath converts the whole path.
const char* const kSouborTransformaci = "\\TransMaj.QRM";
const char* const kSouborOddeleni = "\\OddBlMap.QRM";
const char* const kKopieOddeleni = "OddeleniABlokMapy_elem";
const char* const kSouborSkupinQuira = "\\OddSkBlMap.QRM";
const char* const kSouborSkupinKalve = "\\OddSkBlMapKV.QRM";
const char* const kJmenoMnoziny = "OddDilPorSkABlokMapy";

// The directory part of a stored or native path, without its last separator.
std::string Nadrazeny(const std::string& cesta) {
    // A path without any separator gives an empty text. Applied twice, "/mapy/B1/data/P0110.DBF"
    // becomes "/mapy/B1".
    const std::size_t s = cesta.find_last_of("/\\");
    return s == std::string::npos ? std::string() : cesta.substr(0, s);
}

// The value of the first "name=value" line with exactly that name.
bool HodnotaJmena(const TSeznamRetezcu& seznam, const std::string& jmeno, std::string& hodnota) {
    // The "=" belongs to the key, so looking for "1" does not hit "12=...". When nothing matches,
    // the output text is left as it was.
    const std::string klic = jmeno + "=";
    for (const std::string& radek : seznam.Radky)
        if (radek.rfind(klic, 0) == 0) {
            hodnota = radek.substr(klic.size());
            return true;
        }
    return false;
}

bool Existuje(const std::string& adresar, const char* soubor) {
    return os::FileExists(os::NativePath(adresar + soubor).string());
}

std::string Cesta(const std::string& adresar, const char* soubor) { return os::NativePath(adresar + soubor).string(); }

void UvolniDite(TEntity& vlastnik, const std::string& jmeno) {
    while (TElement* dite = vlastnik.FindElementByName(jmeno)) vlastnik.FreeElement(dite);
}

// "0007" + the three designations: the element's name without the set's prefix.
std::string JmenoBloku(const TOddDilPorSkABlokMapy& b) {
    // Padding to four digits keeps the names of compartments 7 and 12 in number order as text:
    // "0007" before "0012".
    return DoplnZleva(rtl::IntToStr(b.SOdd), 4, '0') + b.SDil + b.SPor + b.SPsk;
}

}  // namespace

std::vector<TTabulkaBlokuMapy> TabulkyBlokuMapy(const std::string& adresarMapy) {
    std::vector<TTabulkaBlokuMapy> tabulky;
    if (adresarMapy.empty()) return tabulky;
    // Matched by the upper-cased name, so tables written in any letter case are found; the
    // names on disk stay as they are (other programs of the user find them by them).
    TDirectoryElement adresar;
    adresar.SetFileName(adresarMapy);
    TAllSelector vyber;
    vyber.SetInput(&adresar);
    vyber.Condition = "UpperName='P0110.DBF'";
    vyber.DoIt();
    // A directory that happens to be called P0110.DBF is passed over. The block directory is taken
    // two levels above the table.
    if (TOwnerEntity* vybrane = vyber.SelectedElements())
        for (int i = 0; i < vybrane->GetCount(); ++i)
            if (auto* soubor = As<TFileElement>(vybrane->GetElement(i)); soubor && !As<TDirectoryElement>(soubor))
                tabulky.push_back({soubor->GetFileName(), Nadrazeny(Nadrazeny(soubor->GetFileName()))});
    return tabulky;
}

// ---- owner transformations ---------------------------------------------------------------

TTransforDleMajiteleMN* TLesniCelek::GetTransforDleMajiteleMN() {
    // The result is never null. The owned empty set also records that loading found nothing, so
    // later calls return it without going to the disk again.
    if (auto* sada = As<TTransforDleMajiteleMN>(ObjectOfReferenceNumber(transforDleMajitele_))) return sada;
    if (vlastniTransfor_) return vlastniTransfor_.get();
    NactiTransforDleMajitele();
    if (auto* sada = As<TTransforDleMajiteleMN>(ObjectOfReferenceNumber(transforDleMajitele_))) return sada;
    vlastniTransfor_ = std::make_unique<TTransforDleMajiteleMN>();
    return vlastniTransfor_.get();
}

void TLesniCelek::NactiTransforDleMajitele() {
    // The old set goes before the new one is read. An error while freeing it is ignored, and the
    // reference is cleared below in either case.
    try {
        if (auto* sada = As<TTransforDleMajiteleMN>(ObjectOfReferenceNumber(transforDleMajitele_))) FreeElement(sada);
        vlastniTransfor_.reset();
    } catch (...) {
    }
    transforDleMajitele_ = 0;
    auto* polozka = GetPolozkaSeznamu();
    if (!polozka || !Existuje(polozka->AdresarSpolecnychPomDat_SC, kSouborTransformaci)) return;
    std::unique_ptr<TElement> nacteny(NactiModelovySoubor(Cesta(polozka->AdresarSpolecnychPomDat_SC, kSouborTransformaci)));
    auto* sada = As<TTransforDleMajiteleMN>(nacteny.get());
    if (!sada) return;
    // Ownership is given up only once the type is confirmed; a file with any other root is deleted
    // by the smart pointer.
    nacteny.release();
    transforDleMajitele_ = ReferenceNumberOf(sada);
    SetNextElement(sada);
    // Has to come after the reference number is set, because the clean-up finds the set through
    // it.
    ProcistiTransforDleMajitele();
}

void TLesniCelek::ProcistiTransforDleMajitele() {
    auto* sada = As<TTransforDleMajiteleMN>(ObjectOfReferenceNumber(transforDleMajitele_));
    if (!sada) return;
    // Sorting puts rows of the same stand next to each other, so comparing neighbours is enough to
    // find duplicates.
    sada->SeradPodleProperty("OddDilPor", true);
    TmajetkyMN* majetky = CiselQuira()->GetmajetkyMN();
    int i = 0;
    // The count is read again on every pass because rows are freed inside the loop; an empty set
    // gives -1 and the loop is not entered.
    while (i < sada->GetCount() - 1) {
        auto* a = As<TTransforDleMajitele>(sada->GetElement(i));
        auto* b = As<TTransforDleMajitele>(sada->GetElement(i + 1));
        if (!a || !b || a->ODD != b->ODD || a->DIL != b->DIL || a->POR != b->POR) {
            ++i;
            continue;
        }
        // Traced for one stand with rows of owners X, Y, Z and present owner Y: X is compared with
        // Y and freed, then Y matches and Z is freed. If the owner is unknown or no row matches,
        // the last row is the one left.
        Tmajetky* majetek = nullptr;
        const bool nalezen = majetky && majetky->NajdiMajetekPorostu(a->ODD, a->DIL, a->POR, "", majetek) && majetek;
        // The row of the stand's present owner stays; the other goes, and the same place is
        // looked at again.
        if (nalezen && a->MAJ_DRUH == rtl::StrToIntDef(rtl::Trim(majetek->MAJ_DRUH_C), -1) &&
            a->MAJ_KOD == majetek->MAJ_KOD_C)
            sada->FreeElementAt(i + 1);
        else
            sada->FreeElementAt(i);
    }
}

// ---- compartments and map blocks ------------------------------------------------------------

TSeznamRetezcu* TLesniCelek::GetOddeleniABlokMapy() {
    // Even an empty list counts as loaded, so the search through the tables is not repeated on
    // each call.
    if (!oddeleniABlokMapy_) NactiOddeleniABlokMapy();
    return oddeleniABlokMapy_.get();
}

void TLesniCelek::NactiOddeleniABlokMapy() {
    // Without a directory item there are no map blocks.
    if (!GetPolozkaSeznamu()) {
        oddeleniABlokMapy_ = std::make_unique<TSeznamRetezcu>(true);
        return;
    }
    NactiSeznam(oddeleniABlokMapy_, kSouborOddeleni, true);
    // No list after the read means there was none to use, so it is built from the tables.
    if (!oddeleniABlokMapy_) return VytvorOddeleniABlokMapy();
    // The unit keeps the list itself in a member and a named copy of its lines as a child; the
    // former copy is freed first so that the name stays unique.
    UvolniDite(*this, kKopieOddeleni);
    TStringListElement* kopie = StringListElementZeSeznamu(&oddeleniABlokMapy_->Radky);
    kopie->SetName(kKopieOddeleni);
    SetNextElement(kopie);
}

void TLesniCelek::VytvorOddeleniABlokMapy() {
    UvolniDite(*this, kKopieOddeleni);
    // Set before anything can return early, so that a unit without a map directory ends with an
    // empty list and not a null one.
    oddeleniABlokMapy_ = std::make_unique<TSeznamRetezcu>(true);
    const std::string mapy = GetAdresarMapy();
    if (mapy.empty()) return;
    TSeznamRetezcu& seznam = *oddeleniABlokMapy_;
    for (const TTabulkaBlokuMapy& t : TabulkyBlokuMapy(mapy)) {
        db::TQuery dotaz;
        try {
            OtevriDotazBlokuMapy(dotaz, t.soubor, "SELECT ODDELENI");
        } catch (const std::exception&) {
            ui::ShowMessage("Nelze otevrit P0110.");
            // A table that cannot be opened is reported and skipped; the other tables still
            // contribute.
            continue;
        }
        for (dotaz.First(); !dotaz.Eof(); dotaz.Next()) {
            const std::string odd = dotaz.FieldByName("ODDELENI").AsString();
            // A stored list has its names padded, a new one not: either is the compartment.
            std::string blok;
            // The first block found for a compartment wins. If 7 is in /mapy/B1 and later in
            // /mapy/B2, the list keeps "7=/mapy/B1" and a message names both; a repeat within the
            // same block is silent.
            if (!HodnotaJmena(seznam, odd, blok) && !HodnotaJmena(seznam, CisloOddeleniDoSeznamu(odd), blok))
                seznam.Pridej(odd + "=" + t.adresarBloku);
            else if (blok != t.adresarBloku)
                ui::ShowMessage("Oddeleni " + odd + " je zároveň v bloku " + t.adresarBloku + " i v bloku " + blok);
        }
    }
    UlozSeznamDoSouboru(oddeleniABlokMapy_.get(), kSouborOddeleni);
    TStringListElement* kopie = StringListElementZeSeznamu(&seznam.Radky);
    kopie->SetName(kKopieOddeleni);
    SetNextElement(kopie);
}

bool TLesniCelek::BlokMapyOddeleni(std::int32_t cislo, std::string& adresar) {
    adresar.clear();
    TSeznamRetezcu* seznam = GetOddeleniABlokMapy();
    if (!seznam) return false;
    const std::string text = rtl::IntToStr(cislo);
    // The plain number is tried first, then the padded form of a stored list. An entry with an
    // empty directory counts as not found.
    if (!HodnotaJmena(*seznam, text, adresar) || adresar.empty()) HodnotaJmena(*seznam, CisloOddeleniDoSeznamu(text), adresar);
    return !adresar.empty();
}

// ---- stand groups and map blocks ------------------------------------------------------------

TOddDilPorSkABlokMapyMN* TLesniCelek::GetOddDilPorSkABlokMapy() {
    // Loading happens only when there is neither a child set nor an owned one. The child is looked
    // up again afterwards because the load decides which of the two holds the result.
    if (auto* sada = As<TOddDilPorSkABlokMapyMN>(ObjectOfReferenceNumber(blokyMapy_))) return sada;
    if (!vlastniBlokyMapy_) NactiOddDilPorSkABlokMapy();
    if (auto* sada = As<TOddDilPorSkABlokMapyMN>(ObjectOfReferenceNumber(blokyMapy_))) return sada;
    return vlastniBlokyMapy_.get();
}

void TLesniCelek::NactiOddDilPorSkABlokMapy() {
    auto* polozka = GetPolozkaSeznamu();
    if (!polozka) {
        vlastniBlokyMapy_ = std::make_unique<TOddDilPorSkABlokMapyMN>();
        return;
    }
    // Spaces and letter case do not matter: " Quira" is compared as "QUIRA".
    const std::string typ = rtl::AnsiUpperCase(BezMezer(polozka->TypMapyLHP_St_SC));
    const std::string& pom = polozka->AdresarPomDat_SC;
    // Each file is considered only for its own map type, so a unit of any other type goes straight
    // to building the set.
    for (const auto& [soubor, typSouboru] : {std::pair{kSouborSkupinQuira, "QUIRA"}, std::pair{kSouborSkupinKalve, "KALVE"}}) {
        if (typ != typSouboru || !Existuje(pom, soubor)) continue;
        std::unique_ptr<TElement> nacteny(NactiPrvekZeSouboru(Cesta(pom, soubor), false));
        // A file whose root is of another class is discarded, and the search goes on to building
        // from the tables.
        if (auto* sada = As<TOddDilPorSkABlokMapyMN>(nacteny.get())) {
            nacteny.release();
            vlastniBlokyMapy_.reset();
            blokyMapy_ = ReferenceNumberOf(sada);
            SetNextElement(sada);
            return;
        }
    }
    VytvorOddDilPorSkABlokMapy();
}

namespace {

// The rows collected from the map-block tables, in the order of the index ODD, DIL, POR, PSK,
// map-block directory and running number: an in-memory table, so nothing is written beside
// the unit's data.
class TDocasnaTabulka {
public:
    TDocasnaTabulka() : databaze_(JmenoDatabaze(), "", "MEMORY") {
        tabulka_.DatabaseName = databaze_.DatabaseName();
        tabulka_.TableName = "OddBlMap";
        tabulka_.FieldDefs.Add("ODD", db::ftInteger);
        tabulka_.FieldDefs.Add("DIL", db::ftString, 2);
        tabulka_.FieldDefs.Add("POR", db::ftString, 2);
        tabulka_.FieldDefs.Add("PSK", db::ftString, 20);
        tabulka_.FieldDefs.Add("DirKlv", db::ftString, 500);
        tabulka_.FieldDefs.Add("ID", db::ftInteger);
        tabulka_.FieldDefs.Add("DirQrm", db::ftString, 500);
        // The running number closes the key, so two tables may hold the same stand group in the
        // same block directory without breaking the primary index. Reading the table in this order
        // also brings the rows of one compartment together.
        tabulka_.IndexDefs.Add("ccc", "ODD;DIL;POR;PSK;DirKlv;ID", db::ixPrimary);
        if (tabulka_.Exists()) tabulka_.DeleteTable();
        tabulka_.CreateTable();
        tabulka_.Open();
    }
    ~TDocasnaTabulka() {
        // Nothing may escape a destructor, so a failure to close or delete the table is swallowed.
        try {
            tabulka_.Close();
            tabulka_.DeleteTable();
        } catch (...) {
        }
    }
    TDocasnaTabulka(const TDocasnaTabulka&) = delete;
    TDocasnaTabulka& operator=(const TDocasnaTabulka&) = delete;

    db::TTable& Tabulka() { return tabulka_; }

private:
    static std::string JmenoDatabaze() {
        // Each object gets a database name of its own, so two temporary tables alive at once do
        // not meet under one name.
        static int poradi = 0;
        return "QUIRA_ODDBLMAP_" + std::to_string(++poradi);
    }
    // Declared before the table so that it is destroyed after it; the table refers to this
    // database by name.
    db::TDatabase databaze_;
    db::TTable tabulka_;
};

// Every row of the table's distinct ODDELENI, DILEC, POROST, SKUPINA (older tables without
// DILEC: the stand as sub-compartment and "-" as stand) into the temporary table.
void NactiTabulkuBloku(const TTabulkaBlokuMapy& t, db::TTable& cil, std::int32_t& id) {
    db::TQuery dotaz;
    // A failure of the first query is taken to mean a table without DILEC, and the shorter query
    // is tried. Only when both fail is the user told and the table skipped.
    bool sDilcem = true;
    try {
        OtevriDotazBlokuMapy(dotaz, t.soubor, "SELECT distinct ODDELENI,DILEC,POROST,SKUPINA");
    } catch (const std::exception&) {
        sDilcem = false;
        try {
            OtevriDotazBlokuMapy(dotaz, t.soubor, "SELECT distinct ODDELENI,POROST,SKUPINA");
        } catch (const std::exception&) {
            ui::ShowMessage("Nelze otevrit P0110.");
            return;
        }
    }
    for (dotaz.First(); !dotaz.Eof(); dotaz.Next()) {
        // Kept as text for the error message; the number for the row is converted inside the try
        // below, so a value that does not convert costs only that row.
        const std::string odd = dotaz.FieldByName("ODDELENI").AsString();
        const std::string dil = dotaz.FieldByName(sDilcem ? "DILEC" : "POROST").AsString();
        const std::string por = sDilcem ? dotaz.FieldByName("POROST").AsString() : std::string("-");
        const std::string skupina = dotaz.FieldByName("SKUPINA").AsString();
        try {
            cil.Append();
            cil.FieldByName("ODD").SetAsInteger(dotaz.FieldByName("ODDELENI").AsInteger());
            cil.FieldByName("DIL").SetAsString(dil);
            cil.FieldByName("POR").SetAsString(por);
            cil.FieldByName("PSK").SetAsString(BezMezer(skupina));
            cil.FieldByName("DirKlv").SetAsString(t.adresarBloku);
            // The counter belongs to the caller and runs on across all tables, which keeps the key
            // unique for the whole collection.
            cil.FieldByName("ID").SetAsInteger(++id);
            cil.Post();
        } catch (const std::exception&) {
            // Drops the half-filled row so that the next one can be appended.
            cil.Cancel();
            ui::ShowMessage("Nejdou uložit data z P0110 - ODD=" + odd + " Dil=" + dil + " Por=" + por + " PSK=" + skupina);
        }
    }
}

}  // namespace

void TLesniCelek::VytvorOddDilPorSkABlokMapy() {
    // The former set is removed by its reference and then by name, so no older child of that name
    // stays beside the new set.
    if (auto* sada = As<TOddDilPorSkABlokMapyMN>(ObjectOfReferenceNumber(blokyMapy_))) FreeElement(sada);
    blokyMapy_ = 0;
    UvolniDite(*this, kJmenoMnoziny);
    // In place before the early return, which therefore leaves an empty set and not a null one.
    vlastniBlokyMapy_ = std::make_unique<TOddDilPorSkABlokMapyMN>();
    auto* polozka = GetPolozkaSeznamu();
    const std::string mapy = GetAdresarMapy();
    if (!polozka || mapy.empty()) return;

    // The set is filled outside the unit. Should filling throw, it is freed here and the unit
    // holds neither set, so the next request loads again.
    auto sada = std::move(vlastniBlokyMapy_);
    {
        // The inner scope removes the temporary table as soon as its rows are copied, before the
        // set is merged and saved.
        TDocasnaTabulka docasna;
        db::TTable& radky = docasna.Tabulka();
        std::int32_t id = 0;
        // All tables are read before any block is made, so rows of one compartment from different
        // tables come out next to each other, as the merging needs.
        for (const TTabulkaBlokuMapy& t : TabulkyBlokuMapy(mapy)) NactiTabulkuBloku(t, radky, id);
        for (radky.First(); !radky.Eof(); radky.Next()) {
            auto* blok = new TOddDilPorSkABlokMapy();
            blok->SOdd = radky.FieldByName("ODD").AsInteger();
            blok->SDil = radky.FieldByName("DIL").AsString();
            blok->SPor = radky.FieldByName("POR").AsString();
            blok->SPsk = radky.FieldByName("PSK").AsString();
            blok->SDirKalveu = radky.FieldByName("DirKlv").AsString();
            blok->SetName(JmenoBloku(*blok));
            sada->SetNextElement(blok);
        }
    }
    sada->SetName(kJmenoMnoziny);
    // From here the set passes to the unit as a child, so the smart pointer must let go of it.
    TOddDilPorSkABlokMapyMN* vlastni = sada.release();
    blokyMapy_ = ReferenceNumberOf(vlastni);
    SetNextElement(vlastni);
    // Needs the reference set above to find the set, and runs before the save so that the file
    // holds the merged rows.
    SlucBlokyOddeleni();
    UlozMnozinuDoSouboru(vlastni, Cesta(polozka->AdresarPomDat_SC, kSouborSkupinKalve), 0);
}

void TLesniCelek::SlucBlokyOddeleni() {
    TOddDilPorSkABlokMapyMN* sada = As<TOddDilPorSkABlokMapyMN>(ObjectOfReferenceNumber(blokyMapy_));
    if (!sada) sada = vlastniBlokyMapy_.get();
    if (!sada) return;
    auto blok = [sada](int i) { return As<TOddDilPorSkABlokMapy>(sada->GetElement(i)); };
    // The prefix is put before the name of each entry, including those that are not merged below.
    for (int i = 0; i < sada->GetCount(); ++i)
        if (auto* b = blok(i)) b->SetName("OddSkBlMap " + JmenoBloku(*b));
    // Walks over runs of neighbouring rows with the same compartment, from zacatek up to but not
    // including konec. It relies on the set being ordered by compartment.
    int zacatek = 0;
    while (zacatek < sada->GetCount()) {
        TOddDilPorSkABlokMapy* prvni = blok(zacatek);
        int konec = zacatek + 1;
        // Stays true for a run of one row too, so a compartment with a single stand group is also
        // reduced to "*".
        bool jedenBlok = true;
        while (konec < sada->GetCount() && prvni && blok(konec) && blok(konec)->SOdd == prvni->SOdd) {
            if (blok(konec)->SDirKalveu != prvni->SDirKalveu) jedenBlok = false;
            ++konec;
        }
        if (prvni && jedenBlok) {
            // Three rows of compartment 7, all in one block, become one row named "OddSkBlMap
            // 0007***". A compartment spread over two blocks keeps all its rows, since there the
            // stand group decides.
            prvni->SDil = prvni->SPor = prvni->SPsk = "*";
            prvni->SetName("OddSkBlMap " + JmenoBloku(*prvni));
            // Freed from the back so that the indexes still to be visited stay valid. With zacatek
            // 0 and konec 3, rows 2 and 1 go and the next run starts at 1.
            for (int i = konec - 1; i > zacatek; --i) sada->FreeElementAt(i);
            konec = zacatek + 1;
        }
        zacatek = konec;
    }
}
