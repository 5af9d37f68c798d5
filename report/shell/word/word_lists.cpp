// The lists of the side tables that grow page by page and row by row: felling deviations,
// amelioration species, afforestation and phenotype classes; the shared sequence they use.
#include "report/shell/word/word_lists.h"

#include <cmath>

#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/tables/progress.h"

// The record height comes from the template: its first table's rows from prvniRadek to the end
// form one record. With 6 rows and prvniRadek 5 that is 6 - 5 + 1 = 2 rows. Members are
// initialised in the order of their declaration, so sestava_ has to stay declared before
// radkuZaznamu_, which reads its template.
TSeznamWordu::TSeznamWordu(int polozka, int prvniRadek)
    : sestava_(SablonaPolozky(polozka), VystupPolozky(polozka)),
      predpona_(TextPrubehuPolozky(polozka)),
      prvniRadek_(prvniRadek),
      radkuZaznamu_(sestava_.Sablona().Table(1).RowCount() - prvniRadek + 1),
      radek_(prvniRadek) {}

// Stores the number of the new page's table and rewinds the row cursor. Without the rewind the
// next record would be placed by the row reached on the previous page.
void TSeznamWordu::NovaStrana() {
    tabulka_ = sestava_.PridejStranu();
    radek_ = prvniRadek_;
}

// A page brings rows for one record, so appending starts with the second. With prvniRadek_ 5 and 2
// rows per record, the first call returns 5 and moves the cursor to 7; the second finds 7 >= 5 +
// 2, appends and returns 7. With vzdyPridat the first call appends too, so the table stays one
// record block ahead and ends with an unfilled one.
int TSeznamWordu::DalsiZaznam(bool vzdyPridat) {
    if (vzdyPridat || radek_ >= prvniRadek_ + radkuZaznamu_) sestava_.PridejRadky(tabulka_, 1, prvniRadek_);
    const int radek = radek_;
    radek_ += radkuZaznamu_;
    return radek;
}

// The label is set before the message loop turns, so that the turn can paint it. The result is the
// global stop flag, which is not cleared here: once set, later calls return true as well.
bool TSeznamWordu::Prubeh(int zaznam, int pocet) {
    FInfo().SetLabel2(predpona_ + " Záznam č.:" + std::to_string(zaznam) + " / " + std::to_string(pocet));
    ui::ProcessMessages();
    return ZapisPrerusen;
}

// The unfinished note has to go in before the document is saved and closed. The flag is read anew
// here, so a stop asked during the last record also adds the note, although all records were
// written.
void TSeznamWordu::Dokonci() {
    if (ZapisPrerusen) sestava_.Nedokoncena();
    sestava_.Dokonci();
}

std::string TextPole(const db::TDataSet& data, const char* pole) { return rtl::Trim(data.FieldByName(pole).AsString()); }

// The emptiness test comes before the field is read, because an empty table has no current record.
// Unlike TextPole, the text is not trimmed.
std::string TextHlavicky(const db::TDataSet& data, const char* pole) {
    return data.IsEmpty() ? std::string() : data.FieldByName(pole).AsString();
}

namespace {

// A side table of the working folder, read shared in its own order.
void Otevri(db::TTable& t, const char* soubor) {
    // A failed open is not caught here; the exception reaches the caller, and the phenotype list
    // depends on that.
    t.DatabaseName = "DexaPracovni";
    t.TableName = soubor;
    t.Open();
    t.First();
}

// Cells of one row from fields, trimmed, from the first cell on.
void Texty(doc::TTable& tabulka, int radek, const db::TDataSet& data, std::initializer_list<const char*> pole) {
    // The order of the names is the order of the columns, without gaps. An empty field overwrites
    // the template's cell with empty text.
    int sloupec = 1;
    for (const char* p : pole) tabulka.Cell(radek, sloupec++).SetText(TextPole(data, p));
}

// The head of a list page: the unit's name, its validity and (where given) the district.
void Hlavicka(doc::TTable& tabulka, const db::TDataSet& data, bool okres) {
    // The values come from the current record, so a list paged by district has to call this while
    // it stands on the record that opened the page.
    tabulka.Cell(1, 1).SetText(TextHlavicky(data, "LHC_NAZ"));
    tabulka.Cell(1, 3).SetText(TextHlavicky(data, "Platnost"));
    if (okres) tabulka.Cell(1, 5).SetText(TextHlavicky(data, "Okr_nazev"));
}

std::string Plocha(const db::TDataSet& data, const char* pole) {
    return CisloWordu("%10.2f", data.FieldByName(pole).AsFloat(), false);
}

// Each is the first item number of a group; the caller adds its variant, so afforestation of kind
// 3 is item 12 + 3 = 15. The sum selects the template, the output file and the progress text.
constexpr int kPolozkaMelDr = 8, kPolozkaDuvTO = 10, kPolozkaZales = 12;
// The paragraph as the template's title has it, searched for and replaced by the record's own. It
// has to match the template's wording.
constexpr const char* kParagrafSablony = "§33 odstavec 4";

// The note on the unplaced fellings: plain, smaller than the title.
doc::TRunFormat PoznamkaTitulu() {
    doc::TRunFormat f;
    f.Size = 10;
    f.Bold = false;
    return f;
}

}  // namespace

// Works as a control break over the table's own order: a page is opened when the key changes from
// one record to the next. Records of one key that do not stand together therefore get several
// pages.
void WriteWordFellingDeviations(bool withUnplaced) {
    TSeznamWordu seznam(kPolozkaDuvTO + (withUnplaced ? 1 : 0), 5);
    db::TTable TBDuvTO;
    Otevri(TBDuvTO, withUnplaced ? "TBDuvTO_N.DB" : "TBDuvTO.DB");
    const int pocet = TBDuvTO.RecordCount();
    int zapsano = 0;
    std::string predchozi;
    for (bool prvni = true; !TBDuvTO.Eof(); TBDuvTO.Next()) {
        const std::string paragraf = TBDuvTO.FieldByName("Paragraf").AsString();
        // The flag prvni is needed because a first record with both fields empty would equal the
        // initial predchozi and get no page.
        if (const std::string klic = paragraf + TBDuvTO.FieldByName("Okr_nazev").AsString(); prvni || klic != predchozi) {
            prvni = false;
            predchozi = klic;
            seznam.NovaStrana();
            Hlavicka(seznam.Tabulka(), TBDuvTO, true);
            doc::TCell titul = seznam.Tabulka().Cell(2, 1);
            titul.Replace(kParagrafSablony, paragraf);
            if (withUnplaced) titul.AppendRun(" (včetně neumístěných těžeb)", PoznamkaTitulu());
        }
        doc::TTable& t = seznam.Tabulka();
        const int r = seznam.DalsiZaznam();
        Texty(t, r, TBDuvTO, {"Odd", "Dil", "Por", "Skup", "Etaz", "HS", "VEK", "DuvTO"});
        t.Cell(r, 9).SetText(Plocha(TBDuvTO, "PlochTO"));
        t.SetBorder(r, doc::TBorderSide::Top, {});
        // The second row of the record holds the reason. The template's record block therefore
        // needs at least two rows from row 5 on; otherwise this row would belong to the next
        // record.
        doc::TCell duvod = t.Cell(r + 1, 1);
        duvod.SetText("Důvod:");
        duvod.SetFontSize(8);
        doc::TCell poznamka = t.Cell(r + 1, 2);
        poznamka.SetText(TBDuvTO.FieldByName("Poznamka").AsString());
        poznamka.SetAlignment(doc::TAlignment::Left);
        poznamka.SetFontSize(8);
        // Tested after both rows are filled, so a stopped list ends with a complete record.
        if (seznam.Prubeh(++zapsano, pocet)) break;
    }
    TBDuvTO.Close();
    seznam.Dokonci();
}

void WriteWordAmeliorationSpecies(bool exceeded) {
    TSeznamWordu seznam(kPolozkaMelDr + (exceeded ? 1 : 0), 6);
    db::TTable TbMeldr;
    Otevri(TbMeldr, "TBMelDr1.DB");
    const int pocet = TbMeldr.RecordCount();
    // Rounded to the nearest, halves to the even neighbour (the default rounding mode).
    auto podil = [&](const char* pole) { return static_cast<long>(std::nearbyint(TbMeldr.FieldByName(pole).AsFloat())); };
    int prosle = 0;
    std::string predchozi;
    for (bool prvni = true; !TbMeldr.Eof(); TbMeldr.Next()) {
        const long mzd = podil("MZD"), dleHS = podil("MZDDleHS");
        // The rounded shares are compared, not the stored ones: 24.6 against 25.4 is 25 against
        // 25, and such a record appears in neither list. Skipped records advance the count but do
        // not refresh the progress line.
        if (exceeded ? mzd <= dleHS : mzd >= dleHS) {
            ++prosle;
            continue;
        }
        if (const std::string okres = TbMeldr.FieldByName("OKRES").AsString(); prvni || okres != predchozi) {
            prvni = false;
            predchozi = okres;
            seznam.NovaStrana();
            // Each page is a fresh copy of the template, so the replaced title has to be written
            // on every one.
            if (exceeded)
                seznam.Tabulka().Cell(2, 1).SetText(
                    "Seznam jednotek rozdělení lesa ve kterých byl překročen podíl\r"
                    "mel. a zpev. dřevin dle přílohy č.3 vyhlášky č.83/1996 Sb");
            Hlavicka(seznam.Tabulka(), TbMeldr, true);
        }
        doc::TTable& t = seznam.Tabulka();
        const int r = seznam.DalsiZaznam();
        Texty(t, r, TbMeldr, {"Odd", "Dil", "Por", "Skup", "Etaz"});
        t.Cell(r, 6).SetText(Plocha(TbMeldr, "ETAZ_PS"));
        t.Cell(r, 7).SetText(TextPole(TbMeldr, "HS"));
        t.Cell(r, 8).SetText(TextPole(TbMeldr, "LT"));
        // Columns 9 and 10 show the same rounded numbers that were compared, so a listed row
        // always shows two different shares.
        t.Cell(r, 9).SetText(std::to_string(dleHS));
        t.Cell(r, 10).SetText(std::to_string(mzd));
        t.Cell(r + 1, 2).SetText(TbMeldr.FieldByName("Poznamka").AsString());
        // The count shown is of the records passed before this one, so it is 0 when the very first
        // record is listed.
        if (seznam.Prubeh(prosle, pocet)) break;
        ++prosle;
    }
    TbMeldr.Close();
    seznam.Dokonci();
}

namespace {

// An initializer_list does not own its elements. Here the arrays live as long as the constant
// table below; a copy must not outlive the table it came from.
struct TDruhZalesneni {
    std::initializer_list<int> Zpusoby;  // empty: every record
    const char* Titul;                   // nullptr: the template's
};
// Indexed by kind. The codes of kinds 1 to 3 do not overlap, and a record with a code outside 1 to
// 6 appears only under kind 0.
const TDruhZalesneni kDruhyZalesneni[4] = {
    {{}, nullptr},
    {{1, 4, 6}, "Zalesnění holin"},
    {{2}, "Plánované vylepšení"},
    {{3, 5}, "Zalesnění z umístěné těžby"},
};

bool Vybrany(const TDruhZalesneni& druh, int zpusob) {
    if (druh.Zpusoby.size() == 0) return true;
    for (int z : druh.Zpusoby)
        if (z == zpusob) return true;
    return false;
}

}  // namespace

// The kind is used as an index unchecked and has to be 0 to 3. The page is opened before the loop,
// so a selection without records still gives a page with its head and a zero total.
void WriteWordAfforestation(int kind) {
    const TDruhZalesneni& druh = kDruhyZalesneni[kind];
    TSeznamWordu seznam(kPolozkaZales + kind, 5);
    db::TTable TBZales;
    Otevri(TBZales, "TBHolina.DB");
    const int pocet = TBZales.RecordCount();
    seznam.NovaStrana();
    Hlavicka(seznam.Tabulka(), TBZales, false);
    if (druh.Titul) seznam.Tabulka().Cell(2, 1).SetText(druh.Titul);
    double soucet = 0;
    int prosle = 0;
    // A cell of a field whose text is empty stays as the template has it.
    auto bunka = [&](int r, int sloupec, const std::string& text) {
        if (!text.empty()) seznam.Tabulka().Cell(r, sloupec).SetText(text);
    };
    for (; !TBZales.Eof(); TBZales.Next()) {
        if (Vybrany(druh, TBZales.FieldByName("Zp_zal").AsInteger())) {
            const int r = seznam.DalsiZaznam(true);
            int sloupec = 1;
            for (const char* p : {"Odd", "Dil", "Por", "Skup", "StareOzn", "Zp_zal"}) bunka(r, sloupec++, TextPole(TBZales, p));
            // A blank area leaves its cell alone and adds nothing. The sum takes the unrounded
            // values, so it can differ from the sum of the printed ones: 0.004 and 0.004 print as
            // 0.00 each but total 0.01.
            if (!TextPole(TBZales, "PlochZal").empty()) {
                bunka(r, 7, Plocha(TBZales, "PlochZal"));
                soucet += TBZales.FieldByName("PlochZal").AsFloat();
            }
            bunka(r, 8, TextPole(TBZales, "Drev"));
            bunka(r, 9, TextPole(TBZales, "Procento"));
            if (!TextPole(TBZales, "PlochDrev").empty()) bunka(r, 10, Plocha(TBZales, "PlochDrev"));
        }
        // Outside the selection test, so the count covers the whole table and a stop is noticed
        // even while no record matches.
        if (seznam.Prubeh(++prosle, pocet)) break;
    }
    TBZales.Close();
    // After a stop the sum covers only part of the table and is left out. The total belongs in the
    // page's second table; without one the user is told and the list is still saved.
    if (!ZapisPrerusen) {
        if (seznam.Dokument().TableCount() > 1)
            seznam.Dokument().Table(2).Cell(2, 4).SetText(CisloWordu("%10.2f", soucet, false));
        else
            ui::ShowMessage(std::string("V programové složce je nesprávná šablona ") + WordItemFiles[kPolozkaZales].Sablona +
                            ".\r\nSestava bude bez sumáře.");
    }
    seznam.Dokonci();
}

namespace {

constexpr int kPolozkaGenKl = 17;
constexpr const char* kNovaPole =
    "Sestava Fenotypově hodnotné porosty\r\nvyžaduje nové položky. \r\nJe nutno znovu provést výpočet.";

}  // namespace

void WriteWordPhenotypeClasses() {
    db::TTable TBGenet;
    // The table is opened before the list object exists, so a failed open returns before any
    // output document is started.
    try {
        Otevri(TBGenet, "TBGenKl.DB");
    } catch (const db::EDatabaseError&) {
        ui::MessageBox(kNovaPole, "MS Word", ui::Icon::Warning, ui::Buttons::OK);
        return;
    }
    TSeznamWordu seznam(kPolozkaGenKl, 5);
    const int pocet = TBGenet.RecordCount();
    seznam.NovaStrana();
    Hlavicka(seznam.Tabulka(), TBGenet, false);
    for (int hotovo = 0; !TBGenet.Eof(); ++hotovo, TBGenet.Next()) {
        const int r = seznam.DalsiZaznam(true);
        doc::TTable& t = seznam.Tabulka();
        Texty(t, r, TBGenet, {"Okres", "Majetek", "LesObl", "Odd", "Dil", "Por", "Skup", "StareOzn", "Drev", "GenKl", "Vek"});
        t.Cell(r, 12).SetText(Plocha(TBGenet, "Plocha"));
        t.Cell(r, 13).SetText(Plocha(TBGenet, "PlDrev"));
        t.Cell(r, 14).SetText(TextPole(TBGenet, "LVS"));
        t.Cell(r, 15).SetText(TextPole(TBGenet, "LT"));
        t.Cell(r, 16).SetText(TextPole(TBGenet, "HospSoub"));
        t.Cell(r, 17).SetText(std::to_string(TBGenet.FieldByName("ZasobaDrev").AsInteger()));
        t.Cell(r, 18).SetText(std::to_string(TBGenet.FieldByName("ObnTez").AsInteger()));
        // Tested before the progress: a stop asked after a record ends the list after the next.
        if (ZapisPrerusen) break;
        // The count starts at 0 and the result is not used, as the flag is tested in the next
        // pass. After the last record there is no next pass, and Dokonci reads the flag.
        seznam.Prubeh(hotovo, pocet);
    }
    TBGenet.Close();
    seznam.Dokonci();
}
