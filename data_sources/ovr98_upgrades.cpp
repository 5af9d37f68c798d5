// Upgrades of older table files of the newer taxation data: the columns of the current layout
// that a file lacks are added in place with local SQL on the table's own database, naming the
// table by its bare file name. Each table's files are saved into one backup folder of its
// directory before their first change in a start-up, and a run of statements that fails puts
// the files back as they were before it.
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>

#include "data_sources/ovr98.h"
#include "data_sources/source_list.h"
#include "platform/db/query.h"
#include "platform/os/paths.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

namespace fs = std::filesystem;

namespace {

// Lines of one statement.
std::string Radky(std::initializer_list<std::string> radky) {
    // The separator goes in front of a line only when text is already there, so the statement
    // neither starts nor ends with a line break. The two lines "ALTER TABLE ETAZ" and "ADD PROC_HS
    // INTEGER" come out as one text with a single break between them.
    std::string text;
    for (const auto& r : radky) text += (text.empty() ? "" : "\n") + r;
    return text;
}

// "ALTER TABLE <file>" followed by a clause written to follow a quoted table name.
std::string Klauzule(const std::string& soubor, const std::string& klauzule) {
    // The leading apostrophe of a clause would close a quoted name; here the name is bare, so it
    // is cut off. "ETAZ" with "' ADD TBH_P FLOAT" gives "ALTER TABLE ETAZ ADD TBH_P FLOAT". No
    // space is put in, so the clause must bring its own.
    return "ALTER TABLE " + soubor + (klauzule.starts_with('\'') ? klauzule.substr(1) : klauzule);
}

// False for a closed table too, as it has no fields to ask. The callers therefore open a table
// before testing it, and a table that stayed closed is passed over instead of being altered
// blindly.
bool Chybi(db::TTable& t, const char* sloupec) { return t.Active() && !t.FindField(sloupec); }

// Reads the whole file in binary. Failing here is useful to Sejmi: a table with an unreadable file
// gets no snapshot, so Uprav gives up before changing anything.
std::string Obsah(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) throw rtl::Exception("Soubor \"" + p.string() + "\" nelze číst.");
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The files of a table as they are, to put back after a failed run.
struct TSnimek {
    // Kept so that Vrat can list the table's files afresh and find those that appeared after the
    // snapshot.
    fs::path tabulka;
    struct TSoubor {
        fs::path cesta;
        std::string obsah;
        // Time of the last write, compared first when restoring and put back after a rewrite.
        fs::file_time_type cas;
    };
    std::vector<TSoubor> soubory;
};

// Holds all the table's files in memory. Uprav closes its table before calling this.
TSnimek Sejmi(const fs::path& tabulka) {
    TSnimek s{tabulka, {}};
    for (const auto& p : SouboryTabulky(tabulka)) s.soubory.push_back({p, Obsah(p), fs::last_write_time(p)});
    return s;
}

// Rewrites only what differs from the snapshot, so that a directory nothing was written to is
// not touched at all (it may be read-only).
void Vrat(const TSnimek& s) {
    // Files found now but absent from the snapshot were made by the failed run and are removed
    // before the old contents are written back.
    for (const auto& p : SouboryTabulky(s.tabulka)) {
        const bool byl = std::any_of(s.soubory.begin(), s.soubory.end(), [&](const auto& f) { return f.cesta == p; });
        if (!byl) fs::remove(p);
    }
    for (const auto& f : s.soubory) {
        std::error_code ec;
        // The cheap tests come first; the contents are read only when the time agrees. They are
        // still compared, since a change close to the snapshot may leave the time equal. A missing
        // file fails the first test and is written anew.
        if (fs::exists(f.cesta, ec) && fs::last_write_time(f.cesta, ec) == f.cas && Obsah(f.cesta) == f.obsah) continue;
        {
            std::ofstream o(f.cesta, std::ios::binary | std::ios::trunc);
            o.write(f.obsah.data(), static_cast<std::streamsize>(f.obsah.size()));
            if (!o) throw rtl::Exception("Soubor \"" + f.cesta.string() + "\" nelze zapsat.");
        }
        // The block above has closed the stream by now. Set any earlier, the time would be
        // overwritten when the stream flushed its data.
        fs::last_write_time(f.cesta, f.cas);
    }
}

// The name takes 7 + 8 + 1 + 6 = 22 characters and a terminator, so it fits the 32. It is exact to
// one second, and two calls within a second give the same name; ZalohujPredPrvniZmenou settles
// that with a number.
std::string NazevZalohy() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "ZALOHA_%Y%m%d_%H%M%S", &tm);
    return text;
}

}  // namespace

// Starts a new round of backups: with both records empty, the next change of each table copies its
// files again, into a new folder. Backups already on the disk are not touched.
void TOvr98::ZacniUpravy() {
    zalohy_.clear();
    zalohovane_.clear();
}

void TOvr98::ZalohujPredPrvniZmenou(const fs::path& soubor) {
    // A later change of the same table must not copy again, or the backup would hold a
    // half-upgraded state instead of the one before the first change.
    if (zalohovane_.count(soubor.string())) return;
    const std::string adresar = soubor.parent_path().string();
    try {
        // The folder is found by directory, so all tables of one directory changed in this round
        // share it.
        auto slozka = zalohy_.find(adresar);
        if (slozka == zalohy_.end()) {
            fs::path nova = soubor.parent_path() / NazevZalohy();
            // A taken name is tried with "_2", then "_3" and so on. The time is read again at each
            // turn, so the base may move on too.
            for (int n = 2; fs::exists(nova); ++n) nova = soubor.parent_path() / (NazevZalohy() + "_" + std::to_string(n));
            fs::create_directory(nova);
            slozka = zalohy_.emplace(adresar, nova).first;
        }
        for (const auto& p : SouboryTabulky(soubor)) fs::copy_file(p, slozka->second / p.filename());
    } catch (const fs::filesystem_error& e) {
        // Thrown before the statement is run. Uprav treats it as a failure of that statement, so a
        // table that cannot be backed up is not altered.
        throw rtl::Exception("Tabulku " + soubor.string() + " nelze zálohovat: " + e.what());
    }
    // Recorded only after the last file was copied; after a failed copy the table does not count
    // as backed up.
    zalohovane_.insert(soubor.string());
}

// Runs the statements in order as one unit. An empty result means that all ran and the table was
// opened again. Otherwise the result holds the index of the failed statement, or kOtevreni, with
// the exception, and the caller decides whether to show, rethrow or drop it.
std::optional<TOvr98::TChybaUpravy> TOvr98::Uprav(db::TTable& tabulka, const std::vector<std::string>& prikazy) {
    // The statements work on the files beneath the table component, so it lets go of them first.
    tabulka.Close();
    const fs::path soubor = db::Session().Locate(tabulka.DatabaseName, tabulka.TableName).Path;
    // Taken once, before the first statement, so a restore undoes the whole run: when the third of
    // six statements fails, the two before it are undone as well. It stays empty when reading the
    // files fails, and then there is nothing to put back.
    std::optional<TSnimek> snimek;
    for (std::size_t i = 0; i < prikazy.size(); ++i) {
        try {
            if (!snimek) snimek = Sejmi(soubor);
            ZalohujPredPrvniZmenou(soubor);
            // The hook, when set, sees each statement after the backup and before it runs. An
            // exception from it counts as a failure of that statement.
            if (auto& hak = PredPrikazemUpravy()) hak(prikazy[i]);
            db::TQuery dotaz;
            dotaz.DatabaseName = tabulka.DatabaseName;
            dotaz.SQL.SetText(prikazy[i]);
            dotaz.ExecSQL();
        } catch (const std::exception&) {
            // Keeps the exception alive beyond this handler, so UpravNeboSkonci can rethrow it
            // with its original type.
            TChybaUpravy chyba{static_cast<int>(i), std::current_exception()};
            try {
                if (snimek) Vrat(*snimek);
            } catch (const std::exception& e) {
                // Shown here and not thrown, so the caller still receives the error of the
                // statement that caused the restore.
                ui::ShowError("Tabulku " + soubor.string() + " nelze vrátit do původního stavu: " + e.what());
            }
            try {
                Otevri(tabulka);
            } catch (const std::exception&) {
                // It stays closed, as it was found.
            }
            return chyba;
        }
    }
    try {
        // A failure to open is not rolled back: the added columns stay. UpravJinePlochy relies on
        // this when two columns are missing.
        Otevri(tabulka);
    } catch (const std::exception&) {
        return TChybaUpravy{TChybaUpravy::kOtevreni, std::current_exception()};
    }
    return std::nullopt;
}

// For callers that cannot go on without the change. The exception comes out after Uprav has
// already put the files back, or after the table would not open.
void TOvr98::UpravNeboSkonci(db::TTable& tabulka, const std::vector<std::string>& prikazy) {
    if (auto chyba = Uprav(tabulka, prikazy)) std::rethrow_exception(chyba->vyjimka);
}

// Drops the result, so afterwards the column may still be missing and the table may be closed; a
// caller that needs either must test for it.
void TOvr98::UpravTise(db::TTable& tabulka, const std::vector<std::string>& prikazy) { (void)Uprav(tabulka, prikazy); }

// Only the named column is tested, though its clause may add others along with it. Each entry is a
// run of its own: a failure throws and leaves the later entries undone, while the earlier ones
// stay.
void TOvr98::DoplnChybejici(db::TTable& tabulka, const char* soubor, const std::vector<TDoplneni>& doplneni) {
    for (const auto& d : doplneni)
        if (Chybi(tabulka, d.sloupec)) UpravNeboSkonci(tabulka, {Klauzule(soubor, d.klauzule)});
}

// A use column shorter than 70 characters becomes 70 long, keeping its name and texts (it
// moves to the end of the row). A failure leaves the table as it was.
void TOvr98::RozsirSloupecVyuziti(db::TTable& tabulka, const std::string& soubor, const std::string& sloupec) {
    if (!tabulka.Active() || tabulka.FieldByName(sloupec).Size >= 70) return;
    const std::string pom = sloupec + "_pom";
    // The texts travel through a helper column: JP_VYUZ is copied to JP_VYUZ_pom, dropped, added
    // again with 70 characters and filled back. Each copy must come before the drop that follows
    // it. As the six statements form one run, no failure between them loses the texts.
    UpravTise(tabulka, {Klauzule(soubor, "' add " + pom + " char(70)"),
                        "UPDATE " + soubor + " SET " + pom + " = " + sloupec,
                        Klauzule(soubor, "' drop column " + sloupec),
                        Klauzule(soubor, "' add column " + sloupec + " char(70)"),
                        "UPDATE " + soubor + " SET " + sloupec + " = " + pom,
                        Klauzule(soubor, "' drop column " + pom)});
}

void TOvr98::UpravKatastry() {
    if (Chybi(TB_KATAStry, "ORP")) UpravTise(TB_KATAStry, {"ALTER TABLE KATASTRY ADD ORP INTEGER"});
}

// The first column is required and its failure leaves the method by an exception, so the second is
// not tried. The second is optional.
void TOvr98::UpravTabulkuHS() {
    if (Chybi(TB_HS, "ODVOZ_TEZ")) UpravNeboSkonci(TB_HS, {"ALTER TABLE TAB_HS ADD ODVOZ_TEZ CHAR(1)"});
    if (Chybi(TB_HS, "SEST_DTO")) UpravTise(TB_HS, {"ALTER TABLE TAB_HS ADD SEST_DTO CHAR(2)"});
}

// Changes the current directory of the whole process, and with it the meaning of every relative
// path used later. When the directory is not found or cannot be entered, the old one stays.
void TOvr98::ProgramJakoAktualni() {
    if (const auto program = os::FindExisting(os::ApplicationDir())) {
        std::error_code ec;
        fs::current_path(*program, ec);
    }
}

namespace {

// Opens with the apostrophe that Klauzule cuts off. One statement adds both columns.
const char* const kMngRezim = "'  ADD MNG_REZIM CHAR(4), ADD MNG_REZIM_br INTEGER";

}  // namespace

// Storey table: false when it could not be opened or upgraded (the message is shown).
bool TOvr98::UpravEtaz() {
    const std::string procHS = Radky({"ALTER TABLE ETAZ", "ADD PROC_HS INTEGER"});
    // Answers by the state of the table, not by the exception, so the method can try an upgrade on
    // a table that will not open.
    auto otevri = [this] {
        try {
            if (!TB_ETAZ.Active()) Otevri(TB_ETAZ);
        } catch (const rtl::Exception&) {
        }
        return TB_ETAZ.Active();
    };
    // The table is closed, so Chybi could not tell what it lacks; adding PROC_HS is simply tried.
    // Uprav also reopens the table. BB7 means that the column went in but the table still does not
    // open, BB5 that the statement itself failed.
    if (!otevri()) {
        if (auto chyba = Uprav(TB_ETAZ, {procHS})) {
            ui::ShowMessage(std::string("Nemohu otevřít tabulku ETAZ.DB. Chyba na ") +
                            (chyba->prikaz == TChybaUpravy::kOtevreni ? "BB7" : "BB5"));
            return false;
        }
    }
    DoplnSloupceTBH();
    if (!otevri()) {
        UpravTise(TB_ETAZ, {procHS});
        if (!TB_ETAZ.Active()) {
            ui::ShowMessage("Nemohu otevřít k tabulku ETAZ.DB");
            return false;
        }
    }
    const std::pair<const char*, const char*> dvojice[] = {{"KVAL_HS", "INTEGER"}, {"EtVedle", "CHAR(1)"}};
    for (auto [sloupec, typ] : dvojice) {
        if (!Chybi(TB_ETAZ, sloupec)) continue;
        // The column and its "_BR" partner are one run: if the second cannot be added, the first
        // is taken back too, and the next start finds both missing.
        const std::vector<std::string> prikazy = {
            Radky({"ALTER TABLE ETAZ", std::string("ADD ") + sloupec + " " + typ}),
            Radky({"ALTER TABLE ETAZ", std::string("ADD ") + sloupec + "_BR INTEGER"})};
        if (auto chyba = Uprav(TB_ETAZ, prikazy)) {
            // Index 0 shows the first statement with CC6, index 1 gives CC10, and kOtevreni, when
            // both columns went in but the table did not open, gives CC12.
            const std::string znacka = chyba->prikaz == 0   ? "\"" + prikazy[0] + "\" CC6"
                                       : chyba->prikaz == 1 ? std::string("CC10")
                                                            : std::string("CC12");
            ui::ShowMessage("Nemohu otevřít tabulku ETAZ.DB chyba " + znacka);
            return false;
        }
    }
    return true;
}

void TOvr98::DoplnSloupceTBH() {
    DoplnChybejici(TB_ETAZ, "ETAZ",
                   {{"TBH_P", "' ADD TBH_P FLOAT"},
                    {"TBH_P_br", "' ADD TBH_P_br integer"},
                    {"ProcentoTBH", "' ADD ProcentoTBH integer"},
                    {"ProcentoTBH_br", "' ADD ProcentoTBH_br integer"}});
}

// Other land: a file without Vyuziti or Kategorie cannot open; each is added with a request to
// fill it in.
void TOvr98::UpravJinePlochy() {
    // With only Vyuziti missing, the first upgrade leaves the table open and Kategorie is not
    // touched. With both missing, Vyuziti goes in, the opening fails without a rollback, and the
    // second upgrade adds Kategorie on top of it.
    try {
        if (!Tb_jine.Active()) Otevri(Tb_jine);
    } catch (const rtl::Exception&) {
        UpravTise(Tb_jine, {Klauzule("JINE_POZ", "' ADD Vyuziti CHAR(2)")});
        ui::ShowMessage("V tabulce jiné vyplňte kolonku Vyuziti.Použijte program Opravy.");
        if (!Tb_jine.Active()) {
            UpravTise(Tb_jine, {Klauzule("JINE_POZ", "' ADD Kategorie CHAR(14)")});
            ui::ShowMessage("V tabulce jiné vyplňte kolonku Kategorie. Použijte program Opravy.");
            // The last attempt is unguarded, so its exception reaches the caller.
            if (!Tb_jine.Active()) Otevri(Tb_jine);
        }
    }
    DoplnChybejici(Tb_jine, "JINE_POZ",
                   {{"CISLO_TEL", "' ADD CISLO_TEL CHAR(80)"},
                    {"Vyuziti", "' ADD Vyuziti CHAR(2)"},
                    {"INV_CIS", "' ADD INV_CIS CHAR(6), ADD INV_CIS_br INTEGER"}});
    RozsirSloupecVyuziti(Tb_jine, "JINE_POZ", "JP_VYUZ");
    if (VerzeProNarodniPark) DoplnChybejici(Tb_jine, "JINE_POZ", {{"MNG_REZIM", kMngRezim}});
}

// The order matters: each table is opened before its columns are tested, because Chybi answers
// false for a closed one. An exception from opening or from a required upgrade ends the method and
// leaves the later tables as they were.
void TOvr98::UpravAOtevriTabulky() {
    // Open tables are skipped, so a table may be named in several lists, as TB_SK and TB_Porost
    // are.
    auto otevri = [this](std::initializer_list<db::TTable*> tabulky) {
        for (auto* t : tabulky)
            if (!t->Active()) Otevri(*t);
    };
    ProgramJakoAktualni();
    otevri({&TB_SK});
    if (Chybi(TB_SK, "CISLO_TEL")) UpravTise(TB_SK, {"ALTER TABLE PS ADD CISLO_TEL CHAR(80)"});
    if (Chybi(TB_SK, "TXTNEPIS")) UpravNeboSkonci(TB_SK, {"ALTER TABLE PS ADD TXTNEPIS CHAR(255) "});
    if (Chybi(TB_SK, "TXTNEPIS_br")) UpravNeboSkonci(TB_SK, {"ALTER TABLE PS ADD TXTNEPIS_br INTEGER"});
    if (Chybi(TB_SK, "PocCasti")) UpravNeboSkonci(TB_SK, {"ALTER TABLE PS ADD PocCasti INTEGER"});
    if (VerzeProNarodniPark) DoplnChybejici(TB_SK, "PS", {{"MNG_REZIM", kMngRezim}});
    // The message has been shown already; the tables below are then neither upgraded nor opened
    // here.
    if (!UpravEtaz()) return;
    if (VerzeProBrodenvald && Chybi(TB_SK, "TYPMANAG"))
        UpravNeboSkonci(TB_SK, {Radky({"ALTER TABLE PS", "ADD TYPMANAG char(12)"})});
    // Adding the column and filling it from EKOL_HOD are one run. If the update failed and the
    // column stayed, the next start would find it present and never fill it.
    if (VerzeProNarodniPark && Chybi(TB_ETAZ, "STR_VRS")) {
        UpravNeboSkonci(TB_ETAZ, {Radky({"ALTER TABLE ETAZ", "ADD STR_VRS char(3)"}),
                                  Radky({"update ETAZ", "set STR_VRS=EKOL_HOD"})});
        otevri({&TB_Porost});
        // A stand table that already has the zones is left as it is.
        if (Chybi(TB_Porost, "ZONACE"))
            UpravNeboSkonci(TB_Porost, {Radky({"ALTER TABLE POROST", "ADD ZONACE CHAR(3),", "ADD CISLO_ZONY INTEGER"})});
    }
    otevri({&TB_DR});
    // GEN_PUVOD stands for all six columns, which one statement adds together.
    if (Chybi(TB_DR, "GEN_PUVOD"))
        UpravNeboSkonci(TB_DR, {Radky({"ALTER TABLE DREVINA",
                                       " ADD GEN_PUVOD INTEGER , ADD GEN_PUVOD_OBLAST CHAR(10) , ADD RS_KLON INTEGER , ",
                                       " ADD GEN_PUVOD_br INTEGER , ADD GEN_PUVOD_OBLAST_br INTEGER , ADD RS_KLON_br INTEGER "})});
    otevri({&TB_NAVRH, &Tb_navrh1, &TB_TEZOB, &TB_ZAL, &TB_Pror, &Tb_Poskoz, &TB_LHC});
    ProgramJakoAktualni();
    if (Chybi(TB_LHC, "KU_DATUM"))
        UpravNeboSkonci(TB_LHC, {Radky({"ALTER TABLE LHC",
                                        "ADD LHC_KOD_ID INTEGER, ADD KU_DATUM DATE, ADD LHC_IND_TV INTEGER, ADD LHC_IND_TO INTEGER"})});
    otevri({&TB_ODD, &TB_DL, &TB_Porost});
    if (Chybi(TB_Porost, "LES_PODOBL"))
        UpravNeboSkonci(TB_Porost, {Radky({"ALTER TABLE POROST", "ADD LES_PODOBL CHAR(4), ADD LES_PODOBL_br INTEGER "})});
    otevri({&TB_POR_POZN, &TB_PS_POZN, &TB_PREKRYV1});
    // A missing table is created first, so the opening below has something to open.
    if (!Tb_ZvlSt.Exists()) VytvorTabulkuZvlSt();
    // This table may stay closed: Chybi then answers false and the upgrade below is skipped.
    try {
        otevri({&Tb_ZvlSt});
    } catch (const rtl::Exception&) {
    }
    if (Chybi(Tb_ZvlSt, "IZVL_STAT")) UpravTise(Tb_ZvlSt, {"ALTER TABLE ZvlSt ADD IZVL_STAT integer"});
    otevri({&Tb_BZL, &TB_SK});
    // The first attempt above was silent, so a table still without the column gets a second one.
    if (Chybi(TB_SK, "CISLO_TEL")) UpravTise(TB_SK, {"ALTER TABLE PS ADD CISLO_TEL CHAR(80)"});
    DoplnChybejici(Tb_BZL, "BEZLESI",
                   {{"CISLO_TEL", "' ADD CISLO_TEL CHAR(80)"},
                    {"Vyuziti", "'  ADD Vyuziti CHAR(2)"},
                    {"INV_CIS", "'  ADD INV_CIS CHAR(6), ADD INV_CIS_br INTEGER"}});
    RozsirSloupecVyuziti(Tb_BZL, "BEZLESI", "BZL_VYUZ");
    if (VerzeProNarodniPark) DoplnChybejici(Tb_BZL, "BEZLESI", {{"MNG_REZIM", kMngRezim}});
    UpravJinePlochy();
    otevri({&Tb_OST});
    DoplnChybejici(Tb_OST, "OST_POZ",
                   {{"CISLO_TEL", "' ADD CISLO_TEL CHAR(80)"},
                    {"Vyuziti", "' ADD Vyuziti CHAR(2)"},
                    {"INV_CIS", "' ADD INV_CIS CHAR(6), ADD INV_CIS_br INTEGER"}});
    RozsirSloupecVyuziti(Tb_OST, "OST_POZ", "OST_VYUZ");
    otevri({&TB_ID});
    // Comes last because it tests four tables that must be open by now: TB_SK, Tb_BZL, Tb_jine and
    // Tb_OST.
    DoplnSloupceOchrany();
}

namespace {

// The four lines of the protection-zone group, with its first and third line as given.
std::string SkupinaZon(const std::string& prvni, const std::string& treti) {
    // The parts join into the clause of a single ALTER TABLE, so the first must begin with the
    // apostrophe and the third with a comma. NP_KOD is added by the fixed second line, but its
    // NP_KOD_BR has to come in the third.
    return prvni + "\n" +
           ",ADD NP_KOD INTEGER ,ADD NP_Z_KOD INTEGER ,ADD NPP_KOD CHAR(25), ADD NPR_KOD CHAR(25), ADD PP_KOD INTEGER ,ADD PR_KOD "
           "INTEGER ,ADD SCHU_KOD INTEGER " +
           "\n" + treti + "\n" +
           ", ADD NP_Z_KOD_BR INTEGER ,ADD NPP_KOD_BR INTEGER, ADD NPR_KOD_BR INTEGER, ADD PP_KOD_BR INTEGER ,ADD PR_KOD_BR INTEGER "
           ",ADD SCHU_KOD_BR INTEGER ";
}

}  // namespace

void TOvr98::DoplnSloupceOchrany() {
    // The two clauses differ only in PLT and PLT_BR, which the second leaves out. Each is used
    // under the name of its own first column, PLT for PS and BEZLESI, EVL_KOD for JINE_POZ and
    // OST_POZ.
    const std::string plt = SkupinaZon(
        "' ADD PLT CHAR(5), ADD EVL_KOD CHAR(25), ADD PO_KOD INTEGER , ADD CHKO_KOD INTEGER ,ADD CHKO_Z_KOD INTEGER ",
        ", ADD PLT_BR integer, ADD EVL_KOD_BR integer, ADD PO_KOD_BR INTEGER , ADD CHKO_KOD_BR INTEGER ,ADD CHKO_Z_KOD_BR "
        "INTEGER ,ADD NP_KOD_BR INTEGER ");
    const std::string evl = SkupinaZon(
        "' ADD EVL_KOD CHAR(25), ADD PO_KOD INTEGER , ADD CHKO_KOD INTEGER ,ADD CHKO_Z_KOD INTEGER ",
        ", ADD EVL_KOD_BR integer, ADD PO_KOD_BR INTEGER , ADD CHKO_KOD_BR INTEGER ,ADD CHKO_Z_KOD_BR INTEGER ,ADD NP_KOD_BR "
        "INTEGER ");
    DoplnChybejici(TB_SK, "PS", {{"LVS", "' ADD LVS INTEGER , ADD LVS_BR INTEGER"}, {"PLT", plt}});
    DoplnChybejici(Tb_BZL, "BEZLESI",
                   {{"LVS", "' ADD LVS INTEGER , ADD LVS_BR INTEGER"},
                    {"PLT", plt},
                    {"LT", "' ADD LT CHAR(5), ADD LT_BR integer "},
                    {"SLT", "' ADD SLT CHAR(3), ADD SLT_BR integer "}});
    DoplnChybejici(Tb_jine, "JINE_POZ",
                   {{"LVS", "' ADD LVS INTEGER , ADD LVS_BR INTEGER "},
                    {"EVL_KOD", evl},
                    {"LT", "' ADD LT CHAR(5), ADD LT_BR integer "}});
    DoplnChybejici(Tb_OST, "OST_POZ", {{"EVL_KOD", evl}});
}
