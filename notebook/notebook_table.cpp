/*
 * Fills the notebook table by walking each selected compartment down to its stands, storeys,
 * species and damage kinds. The walk keeps its current elements and indices in members, from which
 * NovyRadekEtaze can open a record at any point, also in the middle of a storey. A record is
 * opened, given its columns one after another and posted by UlozRadek, which counts it for the
 * stand. After a stand's last storey, DoplnRadkyPorostu uses that count to complete the sheet.
 */
#include "notebook/notebook_table.h"

#include <memory>

#include "data_sources/forest_unit.h"
#include "forest_model/areal_elements.h"
#include "forest_model/forest_set.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "framework/values/type_elements.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/result_table.h"

namespace trisvan {

namespace {

using db::ftFloat;
using db::ftInteger;
using db::ftString;

// The columns' fields after the storey's, in the order of each column.
struct TPoleSloupce {
    const char* jmeno;
    db::TFieldType typ;
    int velikost;
};
// PoleZapisniku repeats this list for every column number, so an entry added here becomes six
// fields. ZapisDrevinu and ZapisPoskozeni write the values by name and must know it too.
constexpr TPoleSloupce kPoleSloupce[] = {
    {"DR_ZKR_", ftString, 3},  {"ZAST_", ftInteger, 0},    {"VYSKA_", ftInteger, 0},
    {"TLOUSTKA_", ftInteger, 0}, {"BON_A_", ftInteger, 0},   {"EXHALACE_", ftString, 5},
    {"DR_ZAS_CEL_", ftInteger, 0}, {"POSKOZ_D_", ftInteger, 0}, {"POSKOZ_R_", ftInteger, 0},
};

// Field name of column n: "ZAST_" and 3 give "ZAST_3".
std::string N(const char* jmeno, int n) { return jmeno + std::to_string(n); }

// The area is summed from the stand groups of all stands in the sub-compartment.
double PlochaDilce(TDilec& dilec) {
    double suma = 0;
    for (int p = 0; p < dilec.GetPorostMN()->GetCount(); ++p) {
        TPorost& porost = *dilec.PorostIndexem(p);
        for (int s = 0; s < porost.GetPorostniSkupinaMN()->GetCount(); ++s) suma += porost.PorostniSkupinaIndexem(s)->GetPlocha();
    }
    return suma;
}

// The stand's text lines, each closed by CR LF.
std::string TextPorostu(TPorost& porost) {
    std::string text;
    TStringListElement* radky = porost.GetPOR_TEXT();
    for (int i = 0; i < radky->GetCount(); ++i) text += radky->GetValue(i) + "\r\n";
    return text;
}

// A species without a damage set gives a null pointer here, which counts as no damage.
int PocetPoskozeni(const TDrevina& drevina) {
    TPoskozeniMN* mn = drevina.PoskozeniMNKdyzJe();
    return mn ? mn->GetCount() : 0;
}

}  // namespace

const std::vector<db::TFieldDef>& PoleZapisniku() {
    static const std::vector<db::TFieldDef> pole = [] {
        std::vector<db::TFieldDef> p = {
            {"LHC", ftInteger, 0},      {"LHCNaz", ftString, 30},  {"ODD", ftInteger, 0},   {"DIL", ftString, 1},
            {"DIL_P", ftFloat, 0},      {"POR", ftString, 1},      {"POR_TEXT", ftString, 255},
            {"KOD_POR", ftString, 10},  {"PSK", ftString, 16},     {"PSK_TEXT", ftString, 255},
            {"PSK_P", ftFloat, 0},      {"VEK", ftInteger, 0},     {"LT", ftString, 3},     {"ZAKM", ftInteger, 0},
            {"ZASOBA", ftInteger, 0},   {"TT", ftInteger, 0},
        };
        for (int n = 1; n <= kSloupcuNaRadek; ++n)
            for (const auto& s : kPoleSloupce) p.push_back({N(s.jmeno, n), s.typ, s.velikost});
        return p;
    }();
    return pole;
}

int CisloOddeleni(const std::string& text) {
    std::int32_t cislo = 0;
    return rtl::TryStrToInt(rtl::TrimLeft(text), cislo) ? cislo : 1;
}

TStavbaZapisniku::TStavbaZapisniku(TLesniCelek& celek, db::TTable& THKVypis, TPrubehStavby& prubeh)
    : TStavbaTabulky(celek, THKVypis, prubeh, kTabulkaZapisniku, PoleZapisniku()) {}

void TStavbaZapisniku::ZpracujOddeleni(const std::vector<TPolozkaSeznamu>& seznam, const std::string& vystupniAdresar,
                                       int maxPoskozeni) {
    maxPoskozeni_ = maxPoskozeni;
    // The list describes one build, so numbers from an earlier one are dropped.
    Nenactena.clear();
    const auto vybranych = [&] {
        int n = 0;
        for (const auto& p : seznam) n += p.Vybrana ? 1 : 0;
        return n;
    };
    Postav(vystupniAdresar, vybranych, [&] {
        int zpracovano = 0;
        sloupcu_ = 0;
        for (const auto& polozka : seznam) {
            if (polozka.Vybrana) {
                const int cislo = CisloOddeleni(polozka.Text);
                // The caller's: freed once written.
                std::unique_ptr<TOddeleni> oddeleni(celek_.NactiOddeleni(cislo));
                // Counts before the load result is looked at, so a compartment that cannot be
                // loaded also moves the progress on, up to the number vybranych returns.
                prubeh_.Pozice(++zpracovano);
                if (oddeleni)
                    ZapisOddeleni(*oddeleni);
                else
                    Nenactena.push_back(cislo);
                // The compartment is freed at the end of this block, so the member must not keep
                // pointing to it.
                oddeleni_ = nullptr;
            }
            ui::ProcessMessages();
        }
    });
}

void TStavbaZapisniku::ZapisOddeleni(TOddeleni& oddeleni) {
    oddeleni_ = &oddeleni;
    TDilecMN* dilce = oddeleni.DilecMN();
    const int pocet = dilce ? dilce->GetCount() : 0;
    for (int d = 0; d < pocet; ++d) {
        dilec_ = oddeleni.DilecIndexem(d);
        // Worked out once here, because every record of the sub-compartment repeats it.
        plochaDilce_ = PlochaDilce(*dilec_);
        for (int p = 0; p < dilec_->GetPorostMN()->GetCount(); ++p) {
            ui::ProcessMessages();
            ZapisPorost(*dilec_->PorostIndexem(p));
        }
    }
}

// Writes at least one record for each storey, even one without species, and then fills up the
// sheet. The loop counters iEtaz_ and iDrevina_ are members because NovyRadekEtaze reads them when
// a full record makes it start another.
void TStavbaZapisniku::ZapisPorost(TPorost& porost) {
    porost_ = &porost;
    radkuPorostu_ = 0;
    for (int s = 0; s < porost.GetPorostniSkupinaMN()->GetCount(); ++s) {
        skupina_ = porost.PorostniSkupinaIndexem(s);
        for (iEtaz_ = 0; iEtaz_ < skupina_->GetEtazMN()->GetCount(); ++iEtaz_) {
            etaz_ = skupina_->EtazIndexem(iEtaz_);
            // Must be reset before NovyRadekEtaze, which takes 0 as the start of a storey.
            iDrevina_ = 0;
            NovyRadekEtaze();
            for (; iDrevina_ < etaz_->GetDrevinaMN()->GetCount(); ++iDrevina_) {
                TDrevina& drevina = *etaz_->DrevinaIndexem(iDrevina_);
                ZapisDrevinu(drevina);
                for (int k = 0; k < PocetPoskozeni(drevina); ++k) ZapisPoskozeni(drevina, k);
            }
            UlozRadek();
        }
    }
    DoplnRadkyPorostu();
}

void TStavbaZapisniku::ZapisPolePorostu() {
    TLHC* lhc = celek_.GetLHC();
    ZapisCislo("LHC", lhc->LHC_KOD);
    ZapisText("LHCNaz", lhc->LHC_NAZ);
    ZapisCislo("ODD", oddeleni_->ODD);
    ZapisText("DIL", dilec_->DIL);
    tab_.FieldByName("DIL_P").SetAsFloat(plochaDilce_);
    ZapisText("POR", porost_->POR);
    ZapisText("POR_TEXT", TextPorostu(*porost_));
    // The parts are joined without separators: 12, "A" and "b" give "12Ab".
    ZapisText("KOD_POR", rtl::IntToStr(oddeleni_->ODD) + dilec_->DIL + porost_->POR);
}

void TStavbaZapisniku::NovyRadekEtaze() {
    // The volume is summed over all species when the storey starts. A continuation record opened
    // at a later species reuses the sum, so it shows the volume of the whole storey and not of its
    // own columns.
    if (iDrevina_ == 0) {
        zasobaEtaze_ = 0;
        for (int d = 0; d < etaz_->GetDrevinaMN()->GetCount(); ++d) zasobaEtaze_ += etaz_->DrevinaIndexem(d)->GetDR_ZAS_CEL();
    }
    sloupcu_ = 0;
    PridejPrazdnyRadek(tab_);
    ZapisPolePorostu();
    ZapisText("PSK", skupina_->PSK);
    // The group's text goes with the start of its first storey; later storeys and records
    // continued at a later species leave it empty.
    ZapisText("PSK_TEXT", iEtaz_ == 0 && iDrevina_ == 0 ? skupina_->PSK_TEXT : std::string());
    tab_.FieldByName("PSK_P").SetAsFloat(skupina_->GetPlocha());
    ZapisCislo("VEK", etaz_->VEK);
    ZapisText("LT", skupina_->LT);
    ZapisCislo("ZAKM", etaz_->ZAKM);
    ZapisCislo("ZASOBA", zasobaEtaze_);
    // An empty or non-numeric terrain type stays null.
    std::int32_t tt = 0;
    if (rtl::TryStrToInt(rtl::Trim(skupina_->TER_TYP), tt)) ZapisCislo("TT", tt);
}

void TStavbaZapisniku::ZapisDrevinu(TDrevina& drevina) {
    // Tested before a column is taken, so a storey with exactly six columns gets no empty
    // continuation. Eight species with at most one damage kind each give two records, with six and
    // two columns.
    if (sloupcu_ == kSloupcuNaRadek) {
        UlozRadek();
        NovyRadekEtaze();
    }
    const int n = ++sloupcu_;
    ZapisText(N("DR_ZKR_", n), drevina.GetDR_ZKR());
    ZapisCislo(N("ZAST_", n), drevina.ZAST);
    ZapisCislo(N("VYSKA_", n), drevina.VYSKA);
    ZapisCislo(N("TLOUSTKA_", n), drevina.TLOUSTKA);
    ZapisCislo(N("BON_A_", n), drevina.BON_A);
    ZapisCislo(N("DR_ZAS_CEL_", n), drevina.GetDR_ZAS_CEL());
    ZapisText(N("EXHALACE_", n), drevina.GetIMISE());
}

// The first damage kind goes into the column ZapisDrevinu has just filled, so that call must come
// before. Each further kind takes a new column without a species, in a new record if the current
// one is full. With maxPoskozeni_ = 2, a species with three kinds uses two columns and the third
// kind is not written.
void TStavbaZapisniku::ZapisPoskozeni(TDrevina& drevina, int k) {
    if (k >= maxPoskozeni_ || PocetPoskozeni(drevina) == 0) return;
    if (k > 0) {
        if (sloupcu_ == kSloupcuNaRadek) {
            UlozRadek();
            NovyRadekEtaze();
        }
        ++sloupcu_;
    }
    const TPoskozeni& p = *drevina.PoskozeniIndexem(k);
    ZapisCislo(N("POSKOZ_D_", sloupcu_), p.POSKOZ_D);
    ZapisCislo(N("POSKOZ_R_", sloupcu_), p.POSKOZ_R);
}

void TStavbaZapisniku::UlozRadek() {
    ++radkuPorostu_;
    tab_.Post();
}

void TStavbaZapisniku::DoplnRadkyPorostu() {
    // Seven records leave 7 % 3 = 1, so two are added to make nine. A stand with no records, or
    // with whole sheets, gets none.
    const int zbytek = radkuPorostu_ % kRadkuNaList;
    if (zbytek == 0) return;
    for (int i = 0; i < kRadkuNaList - zbytek; ++i) {
        PridejPrazdnyRadek(tab_);
        // Only the stand's fields are filled. PSK stays empty, and by that TeloStranky knows to
        // leave the block blank.
        ZapisPolePorostu();
        tab_.Post();
    }
}

}  // namespace trisvan
