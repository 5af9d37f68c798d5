/*
 * Creates the report program's forest unit, reads its head and copies the head's values into the
 * global report state. A function-local static owns the unit, while the global LesniCelek points
 * at it for the other code. Loading first makes sure a unit exists, stops if no source was chosen,
 * then prepares the code lists before it reads the head. A unit that already exists is reused, so
 * a different source needs UvolniLesniCelek first.
 */
#include "report/shell/unit_load.h"

#include <memory>

#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"
#include "report/variants/management_set_lists.h"

namespace {

// The unit LesniCelek points at; kept for the whole run.
std::unique_ptr<TLesniCelek>& NactenyCelek() {
    static std::unique_ptr<TLesniCelek> celek;
    return celek;
}

int LetosniRok() {
    int rok = 0, mesic = 0, den = 0;
    rtl::DecodeDate(rtl::Now(), rok, mesic, den);
    return rok;
}

}  // namespace

bool RokPlatnosti(const std::string& text, int& rok) {
    std::string bez;
    for (char c : text)
        if (c != ' ') bez += c;
    bez = rtl::Trim(bez);
    const int delka = rtl::Length(bez);
    // Copy counts from 1: "01.01.2013" has 10 characters, so 4 are taken from position 7, giving
    // "2013". Text of up to four characters is tried whole.
    const std::string posledni = delka > 4 ? rtl::Copy(bez, delka - 3, 4) : bez;
    std::int32_t hodnota = 0;
    if (!rtl::TryStrToInt(posledni, hodnota)) return false;
    rok = hodnota;
    return true;
}

TLesniCelek& ZalozLesniCelek() {
    if (!LesniCelek) {
        NactenyCelek() = std::make_unique<TLesniCelek>();
        LesniCelek = NactenyCelek().get();
        LesniCelek->VyberZdrojDat(false, AdresarDat, false, false);
    }
    return *LesniCelek;
}

void UvolniLesniCelek() {
    // A unit set by other code is not owned here, so the pointer to it is left alone.
    if (LesniCelek == NactenyCelek().get()) LesniCelek = nullptr;
    NactenyCelek().reset();
}

void NactiLesniCelek() {
    StavModelu().ObjemyBezKury = true;
    ZalozLesniCelek();
    if (LesniCelek->GetZdrojDat() == 7) {
        ui::ShowMessage("Nebyla vybrána žádná databáze.");
        ui::RequestTerminate();
        ui::ProcessMessages();
        return;
    }
    PrevezmiCiselnikyVym98(*LesniCelek->GetCiselnik(), *LesniCelek->Ovr98());
    OtevriCiselnikyPhs(*LesniCelek->CiselQuira(), LesniCelek->GetPHSNazev(), true);
    NactiHospodarskeSoubory(*LesniCelek->CiselQuira(), *LesniCelek->Ovr98());
    LesniCelek->NactiLHC();

    TLHC* lhc = LesniCelek->GetLHC();
    JeOsnova = false;
    KodLHC = rtl::IntToStr(lhc->LHC_KOD);
    NazevLHC = lhc->LHC_NAZ;

    bool chybna = false;
    int od = 0, do_ = 0;
    if (!RokPlatnosti(lhc->LHP_OD, od)) {
        od = LetosniRok();
        chybna = true;
    }
    if (!RokPlatnosti(lhc->LHP_DO, do_)) {
        // Uses the start year after its own repair, so this step must come second.
        do_ = od + 9;
        chybna = true;
    }
    PlatnostOd = rtl::IntToStr(od);
    PlatnostDo = rtl::IntToStr(do_);
    // One message covers both repairs and quotes the texts as stored.
    if (chybna)
        ui::ShowMessage("Chybná platnost !" + lhc->LHP_OD + "-" + lhc->LHP_DO + "\r\nProgram ji opravil na " +
                        PlatnostOd + "-" + PlatnostDo);
    JeOsnova = lhc->LHO == "A";
}
