/*
 * Makes the choice of data happen once per run and gives table builds a common frame. VyberZdroj
 * creates the unit and judges its source kind; Postav later has that unit read again and lets the
 * caller's functions count and write the rows. The table, the unit and the progress display are
 * all borrowed by reference and must outlive the builder.
 */
#include "data_sources/read_data.h"

#include "data_sources/forest_unit.h"
#include "forest_model/run_state.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/result_table.h"

TCteniDat::TCteniDat(TCestyProgramu& Cesty) : cesty_(Cesty) {}

TCteniDat::~TCteniDat() = default;

bool TCteniDat::VyberZdroj(bool ObjemyBezKury, bool TolerovatStareTabulky) {
    StavModelu().ObjemyBezKury = ObjemyBezKury;
    if (!celek_) {
        celek_ = std::make_unique<TLesniCelek>();
        ui::ProcessMessages();
        celek_->VyberZdrojDat(false, "", false, TolerovatStareTabulky);
        ui::ProcessMessages();
    }
    // The unit stays even when the choice failed, so another call returns false again without
    // showing the chooser.
    if (celek_->GetZdrojDat() == 7) {
        ui::ShowMessage("Nebyla vybrána žádná databáze.");
        ui::RequestTerminate();
        ui::ProcessMessages();
        return false;
    }
    return true;
}

bool TCteniDat::NastavCesty() { return ::NastavCesty(cesty_); }

// The name is stored in the object, but the field list is only referenced and must live until the
// table has been created.
TStavbaTabulky::TStavbaTabulky(TLesniCelek& celek, db::TTable& Tabulka, TPrubehStavby& prubeh, std::string Jmeno,
                               const std::vector<db::TFieldDef>& Pole)
    : celek_(celek), tab_(Tabulka), prubeh_(prubeh), jmeno_(std::move(Jmeno)), pole_(Pole) {}

void TStavbaTabulky::VytvorTabulku(const std::string& vystupniAdresar) {
    tab_.Close();
    tab_.DatabaseName = vystupniAdresar;
    ZalozVysledkovouTabulku(tab_, jmeno_, pole_);
}

void TStavbaTabulky::Postav(const std::string& vystupniAdresar, const std::function<int()>& Pocet,
                            const std::function<void()>& Projdi) {
    try {
        VytvorTabulku(vystupniAdresar);
        prubeh_.Zobraz();
        celek_.ObnovANactiVse();
        // Pocet runs after the fresh reading so that it can count what was just loaded.
        prubeh_.Maximum(Pocet());
        prubeh_.Pozice(0);
        Projdi();
    } catch (...) {
        UzavriVysledkovouTabulku(tab_);
        prubeh_.Zavri();
        throw;
    }
    UzavriVysledkovouTabulku(tab_);
    ui::ProcessMessages();
    prubeh_.Zavri();
}

void TStavbaTabulky::ZapisText(const std::string& pole, const std::string& text) {
    db::TField& f = tab_.FieldByName(pole);
    // Positions in Copy start at 1; with a field size of 5, "abcdefg" is stored as "abcde".
    f.SetAsString(rtl::Copy(text, 1, f.Size));
}

void TStavbaTabulky::ZapisCislo(const std::string& pole, std::int64_t hodnota) { tab_.FieldByName(pole).SetAsInteger(hodnota); }
