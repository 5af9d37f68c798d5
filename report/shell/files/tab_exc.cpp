// The sheets of the result tables in the two workbooks, Tabulky.xlsx and Tabulky_skutp.xlsx.
#include "report/shell/files/tab_exc.h"

#include <algorithm>

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "platform/os/paths.h"
#include "platform/rtl/format_settings.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/shell/unit_load.h"
#include "report/tables/table1_data.h"
#include "report/tables/table2_data.h"
#include "report/tables/table3_data.h"
#include "report/tables/table4_data.h"
#include "report/tables/table6_data.h"

namespace dexa {

namespace {

// Writes the result tables as sheets into two workbooks kept by the single writer held here. Each
// Xls table method hands its List method to DoObouSesitu, which runs it once per workbook with
// AktivniSesit set; JeSesitPorostnichPloch then tells the methods for Tabulka_2 to Tabulka_5 which
// areas to take. A List method begins with ZacniList, which selects and empties its sheet, and
// later cell writes go to that sheet. The List methods, XlsCislo and Uloz therefore work only
// inside DoObouSesitu, which leaves AktivniSesit null when it ends.
std::unique_ptr<TFTabExc> fTabExc;

constexpr const char* kBezVyberneho = "V tabulce nejsou zahrnuty údaje výběrného lesa";

// Texts of a row from a column on.
void Texty(sheet::TWorksheet& s, int radek, int sloupec, std::initializer_list<const char*> texty) {
    for (const char* t : texty) s.SetText(radek, sloupec++, t);
}

// The columns of a fitted width over rows od .. do.
void Prizpusob(sheet::TWorksheet& s, int sloupec, int od, int po) {
    if (po >= od) s.FitColumns({od, sloupec, po, sloupec});
}

// Nemecky and the category captions as they were, however the sheet ends.
class TCeskeNazvy {
public:
    TCeskeNazvy() : nemecky_(Nemecky) {
        // The flag has to be set before NaplnNazvyKategorii runs, here and in the destructor,
        // since the captions are filled anew after each change of Nemecky.
        Nemecky = false;
        NaplnNazvyKategorii();
    }
    ~TCeskeNazvy() {
        Nemecky = nemecky_;
        NaplnNazvyKategorii();
    }
    TCeskeNazvy(const TCeskeNazvy&) = delete;
    TCeskeNazvy& operator=(const TCeskeNazvy&) = delete;

private:
    bool nemecky_;
};

}  // namespace

void ZapisCisloSFormatem(sheet::TWorksheet& List, int Radek, int Sloupec, double Hodnota, int Desetin) {
    List.SetNumber(Radek, Sloupec, Hodnota);
    // A zero or negative value keeps the cell's present format; only positive ones get fixed
    // decimals.
    if (Hodnota <= 0) return;
    const int d = std::clamp(Desetin, 0, 10);
    std::string format = "#0";
    // With Desetin 2 and a decimal comma in the settings the format is "#0,00"; with Desetin 0 it
    // stays "#0" and shows no separator.
    if (d > 0) format += rtl::FormatSettings().DecimalSeparator + std::string(static_cast<std::size_t>(d), '0');
    List.SetNumberFormat(sheet::TRange::Cell(Radek, Sloupec), format);
}

TFTabExc& FTabExc() {
    // Made on the first call, so asking for the writer creates it; JeFTabExc answers whether one
    // exists without doing so.
    if (!fTabExc) fTabExc = std::make_unique<TFTabExc>();
    return *fTabExc;
}

bool JeFTabExc() { return fTabExc != nullptr; }

TFTabExc::TFTabExc() = default;

template <class Zapis>
void TFTabExc::DoObouSesitu(Zapis zapis) {
    // Clears AktivniSesit when the scope ends, also when zapis raises, so no workbook stays active
    // after the call.
    struct TKonec {
        TFTabExc& f;
        ~TKonec() { f.AktivniSesit = nullptr; }
    } konec{*this};
    // An error in the first workbook leaves the loop before the second one is touched.
    for (TSesit* sesit : {&F1Book1, &F1Book2}) {
        AktivniSesit = sesit;
        zapis();
    }
}

void TFTabExc::XlsTabulka1(const TSeznamKategorii& Kategorie) {
    DoObouSesitu([&] { ListTabulka1(Kategorie); });
}
void TFTabExc::XlsTezebniUkazatele(const TUkazateleTezby& Ukazatele) {
    DoObouSesitu([&] { ListTezebniUkazatele(Ukazatele); });
}
void TFTabExc::XlsTabulka2(TTabulka2Data& Data) {
    DoObouSesitu([&] { ListTabulka2(Data); });
}
void TFTabExc::XlsTabulka3(const TUdaje& Data) {
    DoObouSesitu([&] { ListTabulka3(Data); });
}
void TFTabExc::XlsTabulka4(const TSeznamObmytiKat& Seznam) {
    DoObouSesitu([&] { ListTabulka4(Seznam); });
}
void TFTabExc::XlsTabulka5(const TTabulka5& Data) {
    DoObouSesitu([&] { ListTabulka5(Data); });
}
void TFTabExc::XlsTabulka6(const TSeznamKatastruTab6& Katastry) {
    DoObouSesitu([&] { ListTabulka6(Katastry); });
}

void TFTabExc::XlsVyberList(const std::string& Name) {
    sheet::TWorkbook& b = AktivniSesit->Book;
    const int list = b.FindSheet(Name);
    // Only a result above zero counts as found; otherwise the sheet is added, so repeated runs
    // reuse the sheet of that name. List() works on this number until the next selection.
    list_ = list > 0 ? list : b.AddSheet(Name);
}

sheet::TWorksheet& TFTabExc::List() { return AktivniSesit->Book.Sheet(list_); }

void TFTabExc::XlsCislo(int Row, int Col, double Value, int Decimals) {
    ZapisCisloSFormatem(List(), Row, Col, Value, Decimals);
}

sheet::TWorksheet& TFTabExc::ZacniList(const std::string& Name) {
    XlsVyberList(Name);
    sheet::TWorksheet& s = List();
    // The sheet may hold an earlier table, so it is emptied before anything is written; rows of a
    // longer table would otherwise stay below the new ones.
    s.Clear(sheet::TRange::WholeSheet());
    sheet::TFont pismo;
    pismo.Name = "Arial CE";
    pismo.Size = 10;
    s.SetFont(sheet::TRange::WholeSheet(), pismo);
    s.SetText(1, 1, SpoctenyKodLHC);
    s.SetText(1, 2, SpoctenyNazevLHC);
    return s;
}

void TFTabExc::PoznamkaVyberneho(int Radek) {
    if (JeVybernyLes) List().SetText(Radek, 1, kBezVyberneho);
}

void TFTabExc::Uloz() {
    // The name follows the active workbook, so the two passes of DoObouSesitu write two files.
    // AdresarTabulek is joined without a separator and must end with one.
    const char* soubor = JeSesitPorostnichPloch() ? "Tabulky.xlsx" : "Tabulky_skutp.xlsx";
    AktivniSesit->Book.SaveAs(os::ResolvePath(AdresarTabulek + soubor));
}

// ---- Tabulka_1 --------------------------------------------------------------------------------------

void TFTabExc::ListTabulka1(const TSeznamKategorii& Kategorie) {
    // Must stay first: the captions below are read with Nemecky off, and the guard puts the former
    // ones back only when the method ends.
    const TCeskeNazvy ceske;
    sheet::TWorksheet& s = ZacniList("Tabulka_1");
    Texty(s, 2, 1, {"Kategorie", "Plocha", "Zásoba", "Těžba umístěná          "});
    Texty(s, 3, 4, {"Celková", "Mýtní", "Předmýtní"});
    Texty(s, 2, 7, {"Probírky          "});
    Texty(s, 3, 7, {"Celkem", "naléh. do 40 let"});
    sheet::TFont male;
    male.Name = "Arial CE";
    male.Size = 8;
    s.SetFont(sheet::TRange::Cell(3, 8), male);
    Texty(s, 2, 9, {"Prořezávky", "Zalesnění          "});
    Texty(s, 3, 10, {"Holiny", "Z těžby"});

    const std::vector<std::string>& nazvy = *NazvyKategorii;
    std::size_t nazev = 0;
    // Captions are handed out in the order in which rows are written, subtotals included, so each
    // call must match one entry of NazvyKategorii; when the list runs out the caption is empty.
    const auto dalsiNazev = [&] { return nazev < nazvy.size() ? nazvy[nazev++] : std::string(); };
    const auto hodnoty = [&](int radek, const TZaznam& z) {
        XlsCislo2(radek, 2, z.Plocha);
        s.SetNumber(radek, 3, z.Zasoba);
        s.SetNumber(radek, 4, z.Tez_Mytni + z.Tez_Predmyt);
        s.SetNumber(radek, 5, z.Tez_Mytni);
        s.SetNumber(radek, 6, z.Tez_Predmyt);
        XlsCislo2(radek, 7, z.Plo_Prob);
        XlsCislo2(radek, 8, z.Plo_Pro_40);
        XlsCislo2(radek, 9, z.Plo_Pror);
        XlsCislo2(radek, 10, z.Zal_hol);
        XlsCislo2(radek, 11, z.Zal_tez);
    };
    // Sums the radku rows directly above by formula. At row 9 with 3 rows, column 2 gets
    // sum(B6:B8).
    const auto mezisoucet = [&](int radek, int radku) {
        s.SetText(radek, 1, dalsiNazev());
        for (int c = 2; c <= 10; ++c) {
            const std::string sl = sheet::ColumnName(c);
            s.SetFormula(radek, c, "sum(" + sl + std::to_string(radek - radku) + ":" + sl + std::to_string(radek - 1) + ")");
        }
    };
    const int n = static_cast<int>(Kategorie.size());
    int radek = 4, ochranny = 0, zvlastni = 0;
    // Entry 0 is skipped and the last is the total, so the loop covers 1 to n - 2. With n = 12,
    // entry 1 goes to row 4, row 5 is kept for a caption, entries 2 to 4 take rows 6 to 8 and row
    // 9 their subtotal, row 10 is kept for a caption, entries 5 to 10 take rows 11 to 16 and row
    // 17 their subtotal.
    for (int i = 1; i <= n - 2; ++i, ++radek) {
        s.SetText(radek, 1, dalsiNazev());
        hodnoty(radek, *Kategorie[static_cast<std::size_t>(i)].second);
        if (i == 4) mezisoucet(++radek, 3);
        if (i == n - 2) mezisoucet(++radek, n - 6);
        if (i == 1) ochranny = ++radek;
        if (i == 4) zvlastni = ++radek;
    }
    const int posledni = radek - 1;
    Prizpusob(s, 1, 2, posledni);
    Prizpusob(s, 8, 3, posledni);
    Prizpusob(s, 9, 2, posledni);
    Prizpusob(s, 6, 3, posledni);
    // Written after the columns are fitted, so these two captions do not affect the width of
    // column 1.
    if (ochranny) s.SetText(ochranny, 1, "Les Ochranný");
    if (zvlastni) s.SetText(zvlastni, 1, "Les zvláštního určení");

    radek = posledni + 2;
    s.SetText(radek, 1, "CELKEM");
    // The total row prints the last entry as it was computed, not a sum over the rows above.
    if (n > 0) hodnoty(radek, *Kategorie.back().second);
    radek += 2;
    s.SetText(radek, 1, "Maximální výše těžeb                     ");
    TLesniCelek& celek = ZalozLesniCelek();
    // Runs before GetLHC, so the felling limits below are read from the unit as just loaded.
    celek.ObnovANactiVse();
    const TLHC& lhc = *celek.GetLHC();
    s.SetNumber(radek, 4, lhc.ETAT);
    s.SetNumber(radek, 5, lhc.ETAT_TO);
    s.SetNumber(radek, 6, lhc.ETAT_TV);
    Uloz();
}

// ---- Tezebni ukazatele ----------------------------------------------------------------------------

void TFTabExc::ListTezebniUkazatele(const TUkazateleTezby& Ukazatele) {
    static const char* const kRadky[7] = {"Hospodářský", "Zvl_urč.", "Hosp+ZU", "Ochranný", "Zóny", "Ochr+zóny", "Celkem"};
    constexpr int kHospZU = 2;
    sheet::TWorksheet& s = ZacniList("Tezebni ukazatele");
    Texty(s, 2, 1, {"Kategorie", "Plocha", "Těžba předmýtní"});
    Texty(s, 3, 3, {"Umístěná", "dle %"});
    Texty(s, 2, 5, {"Těžba mýtní                  "});
    Texty(s, 3, 5, {"Umístěná", "dle %", "dle norm. paseky"});
    Texty(s, 2, 8, {"Mýtní porosty"});
    Texty(s, 3, 8, {"Plocha", "Zásoba"});
    Texty(s, 2, 10, {"Norm. paseka"});

    const auto& hz = Ukazatele[kHospZU];
    // Stock per hectare of the Hosp+ZU row, used for the first three rows alike. A stock of 12000
    // on 40 ha gives 300, so a normal clearing of 2.5 ha puts 750 in column 7. Without mature area
    // it is 0.
    const double zasobaNaHa = hz[uzPloMytV] > 0 ? hz[uzZasMytV] / hz[uzPloMytV] : 0;
    for (int i = 0; i < 7; ++i) {
        const auto& u = Ukazatele[static_cast<std::size_t>(i)];
        const int radek = 4 + i;
        double plocha = 0;
        // The area is the sum of 21 consecutive entries from uzPlochaVS on, so these must stay
        // side by side in the index order.
        for (int st = 0; st < 21; ++st) plocha += u[uzPlochaVS + st];
        s.SetText(radek, 1, kRadky[i]);
        XlsCislo2(radek, 2, plocha);
        s.SetNumber(radek, 3, u[uzTVUmis]);
        s.SetNumber(radek, 5, u[uzTOUmis]);
        // The rows from Ochranný to Celkem get only the area and the placed fellings; the
        // remaining columns are filled for the first three rows.
        if (i > kHospZU) continue;
        XlsCislo2(radek, 4, u[uzTVzProcVEt]);
        XlsCislo2(radek, 6, u[uzTOzProc]);
        XlsCislo2(radek, 7, u[uzNPasHa] * zasobaNaHa);
        XlsCislo2(radek, 8, u[uzPloMytV]);
        s.SetNumber(radek, 9, u[uzZasMytV]);
        XlsCislo2(radek, 10, u[uzNPasHa]);
    }
    Prizpusob(s, 1, 2, 10);
    Prizpusob(s, 7, 2, 10);
    s.SetText(12, 1, "Průměrné obmýtí");
    XlsCislo2(12, 4, hz[uzPrumObm]);
    s.SetText(13, 1, "Průměrná obnovní doba");
    XlsCislo2(13, 4, hz[uzPrumObnD]);
    s.SetText(14, 1, "Hektarová zásoba mýtních porostů");
    if (hz[uzPloMytV] > 0) XlsCislo2(14, 4, zasobaNaHa);
    if (JeVybernyLes) {
        Texty(s, 16, 2, {"Plocha", "Zásoba", "Těžba umístěná"});
        s.SetText(17, 1, "Výběrný les");
        XlsCislo2(17, 2, hz[uzVybPlocha]);
        s.SetNumber(17, 3, hz[uzVybZasoba]);
        s.SetNumber(17, 4, hz[uzVybTVyb]);
    }
    Uloz();
}

// ---- Tabulka_2 ------------------------------------------------------------------------------------

void TFTabExc::ListTabulka2(TTabulka2Data& Data) {
    constexpr int kStupne = 17;
    sheet::TWorksheet& s = ZacniList("Tabulka_2");
    const bool porostni = JeSesitPorostnichPloch();
    s.SetText(2, 1, "Věk. stupeň");
    for (int j = 1; j <= kStupne; ++j) s.SetNumber(2, j + 1, j);
    s.SetText(2, kStupne + 2, "Celkem");
    int radek = 3;
    // Columns 2 .. 19: stages 1 .. 17 and their total (stage 18).
    const auto radekHodnot = [&](const char* nazev, auto hodnota, bool plocha) {
        s.SetText(radek, 1, nazev);
        for (int st = 1; st <= kStupne + 1; ++st) {
            const double h = hodnota(st);
            if (plocha)
                XlsCislo2(radek, st + 1, h);
            else
                s.SetNumber(radek, st + 1, h);
        }
        ++radek;
    };
    const int plochaDrevin = porostni ? t2PlochaPor : t2PlochaSkut;
    // Category 0, the total, comes last. Each category takes 19 rows: a caption, three groups of
    // five, two rows of its own and an empty one, so they start at rows 3, 22, 41 and 60.
    for (int c : {1, 2, 3, 0}) {
        s.SetText(radek++, 1, c == 0 ? std::string("Kategorie celkem") : "Kategorie " + std::to_string(c));
        // Conifers (0), broadleaves (t2List) and both.
        const auto skupina = [&](const char* nazev, std::initializer_list<int> posuny) {
            s.SetText(radek++, 1, nazev);
            const auto hodnota = [&](int k) {
                // The returned function keeps a reference to posuny, so it may be used only within
                // the same call of skupina, as radekHodnot does at once.
                return [&, k](int st) {
                    double h = 0;
                    for (int p : posuny) h += Data.Hodnota(c, st, k + p);
                    return h;
                };
            };
            radekHodnot("Zásoba", hodnota(t2Zas), false);
            radekHodnot("Těžba obnovní", hodnota(t2TO), false);
            radekHodnot("Těžba výchovná", hodnota(t2TV), false);
            radekHodnot(porostni ? "Plocha porostní" : "Plocha skutečná", hodnota(plochaDrevin), true);
        };
        skupina("Jehličnaté", {0});
        skupina("Listnaté", {t2List});
        skupina("Celkem", {0, t2List});
        radekHodnot("Těžební plocha", [&](int st) { return Data.Hodnota(c, st, t2PlochaTez); }, true);
        radekHodnot("Zakmenění", [&](int st) {
            // Stocking is stored as a sum weighted by area and divided here by the matching storey
            // area: 42 over 60 gives 0.70. A stage without area shows 0.
            const double vazena = Data.Hodnota(c, st, porostni ? t2ZakmPP : t2ZakmPS);
            const double plocha = Data.Hodnota(c, st, porostni ? t2EtazPP : t2EtazPS);
            return plocha > 0 ? vazena / plocha : 0.0;
        }, true);
        ++radek;
    }
    Prizpusob(s, 1, 2, radek);
    PoznamkaVyberneho(radek);
}

// ---- Tabulka_3 ------------------------------------------------------------------------------------

void TFTabExc::ListTabulka3(const TUdaje& Data) {
    constexpr int kStupne = 17;
    sheet::TWorksheet& s = ZacniList("Tabulka_3");
    const bool porostni = JeSesitPorostnichPloch();
    s.SetText(2, 1, "Dřevina");
    s.SetText(2, 2, "Věkové stupně");
    for (int j = 1; j <= kStupne; ++j) s.SetNumber(3, j + 1, j);
    Texty(s, 3, kStupne + 2, {"Celkem", "Zásoba", "Průměrná bonita"});
    s.SetText(4, 1, "Skupiny dřevin podle SLHP");
    auto& udaje = const_cast<TUdaje&>(Data);  // Drevina gives the rows only through its owner
    const auto plochy = [&](int radek, const std::array<double, 19>& vs) {
        // Index 0 of vs is not printed; 1 to 17 are the stages and 18 the total.
        for (int st = 1; st <= kStupne + 1; ++st) XlsCislo2(radek, st + 1, vs[static_cast<std::size_t>(st)]);
    };
    int radek = 5;
    // The rows od .. po that hold an area or a stock, without gaps.
    const auto drevin = [&](int od, int po) {
        for (int i = od; i <= po; ++i) {
            const TDrevinaTab* d = udaje.Drevina(i).get();
            // The test reads VS even when VSSkut is printed, so both workbooks list the same
            // species. A missing entry is passed over like an empty one.
            if (!d || d->VS[kStupne + 1] + d->Zasoba <= 0) continue;
            s.SetText(radek, 1, d->Nazev);
            plochy(radek, porostni ? d->VS : d->VSSkut);
            s.SetNumber(radek, kStupne + 3, d->Zasoba);
            const double vaha = porostni ? d->BonitaVaha : d->BonitaSkutVaha;
            // The mean is the weighted sum over its weight, 250 over 100 giving 2.5; without
            // weight the cell stays empty.
            if (vaha > 0) XlsCislo2(radek, kStupne + 4, (porostni ? d->BonitaSuma : d->BonitaSkutSuma) / vaha);
            ++radek;
        }
    };
    drevin(1, TUdaje::PocetSkupin);
    s.SetText(radek++, 2, "Normální plocha");
    plochy(radek++, porostni ? Data.NormPlocha : Data.NormPlochaSkut);
    s.SetText(radek, 1, "Holina");
    XlsCislo2(radek, 2, porostni ? Data.Holina : Data.HolinaSkut);
    radek += 2;
    s.SetText(radek++, 1, "Detailní dřeviny");
    drevin(TUdaje::PocetSkupin + 1, TUdaje::PocetRadku);
    Prizpusob(s, 1, 5, radek - 1);
    PoznamkaVyberneho(radek);
}

// ---- Tabulka_4 ------------------------------------------------------------------------------------

void TFTabExc::ListTabulka4(const TSeznamObmytiKat& Seznam) {
    sheet::TWorksheet& s = ZacniList("Tabulka_4");
    const bool porostni = JeSesitPorostnichPloch();
    Texty(s, 2, 1, {"Kategorie", "Obmýtí", "Plocha", "              Zásoba              "});
    if (!porostni) s.SetText(3, 3, "skutečná");
    Texty(s, 3, 4, {"jehličnaté", "listnaté", "celkem"});
    int radek = 4;
    for (const auto& [klic, z] : Seznam) {
        s.SetText(radek, 1, klic.substr(0, 1));
        // The key is a one character category followed by up to three characters of rotation:
        // "1110" gives "1" and "110". A key of one character or none leaves the rotation empty.
        s.SetText(radek, 2, klic.size() > 1 ? klic.substr(1, 3) : std::string());
        s.SetNumber(radek, 3, porostni ? z.Por_Plo : z.Skut_Plo);
        s.SetNumber(radek, 4, z.Zas_Jehl);
        s.SetNumber(radek, 5, z.Zas_List);
        s.SetNumber(radek, 6, z.Zas_Cel);
        ++radek;
    }
    PoznamkaVyberneho(radek);
}

// ---- Tabulka_5 ------------------------------------------------------------------------------------

void TFTabExc::ListTabulka5(const TTabulka5& Data) {
    static const char* const kKategorie[4] = {"Hospodářský", "Ochranný", "Zvláštního určení", "Celkem"};
    static const char* const kTvary[4] = {"Vysoký", "Nízký", "Střední", "Celkem"};
    sheet::TWorksheet& s = ZacniList("Tabulka_5");
    const bool porostni = JeSesitPorostnichPloch();
    Texty(s, 2, 1, {"Kategorie lesa", "Tvar lesa", "Plocha", "              Zásoba              "});
    if (!porostni) s.SetText(3, 3, "skutečná");
    Texty(s, 3, 4, {"jehličnatá", "listnatá", "celkem"});
    const auto hodnoty = [&](int radek, const TZaznam5& z) {
        s.SetNumber(radek, 3, porostni ? z.Por_Plo : z.Skut_Plo);
        s.SetNumber(radek, 4, z.Zas_Jehl);
        s.SetNumber(radek, 5, z.Zas_List);
        s.SetNumber(radek, 6, z.Zas_Cel);
    };
    s.SetText(4, 1, "Hospodářský způsob holosečný, násečný a podrostní");
    int radek = 5;
    for (int k = 1; k <= 4; ++k)
        for (int t = 1; t <= 4; ++t, ++radek) {
            if (t == 1) s.SetText(radek, 1, kKategorie[k - 1]);
            s.SetText(radek, 2, kTvary[t - 1]);
            hodnoty(radek, Data.Tvar(k, t));
        }
    s.SetText(radek++, 1, "Hospodářský způsob výběrný");
    const int prvniVyberny = radek;
    for (int k = 1; k <= 4; ++k, ++radek) {
        s.SetText(radek, 1, kKategorie[k - 1]);
        hodnoty(radek, Data.Vyb(k));
    }
    // Column 1 is fitted to the four category rows 22 to 25 only, so the long captions in rows 4
    // and 21 do not widen it.
    Prizpusob(s, 1, prvniVyberny, radek - 1);
}

// ---- Tabulka_6 ------------------------------------------------------------------------------------

void TFTabExc::ListTabulka6(const TSeznamKatastruTab6& Katastry) {
    sheet::TWorksheet& s = ZacniList("Tabulka_6");
    Texty(s, 2, 1, {"Katastr                    "});
    Texty(s, 3, 1, {"Název", "Kód"});
    Texty(s, 2, 3, {"Plocha                              "});
    Texty(s, 3, 3, {"porostní", "bezlesí", "jiné poz."});
    Texty(s, 2, 6, {"Výměra                              "});
    Texty(s, 3, 6, {"porostní", "bezlesí", "jiné poz."});
    int radek = 4;
    for (const auto& [klic, k] : Katastry) {
        s.SetText(radek, 1, k.Nazev);
        s.SetNumber(radek, 2, k.Kod);
        // The order matches the two heading groups, columns 3 to 5 for Plocha and 6 to 8 for
        // Výměra.
        const double hodnoty[6] = {k.Porostni, k.Bezlesi, k.Jine_poz, k.Porostni_v, k.Bezlesi_v, k.Jine_poz_v};
        for (int i = 0; i < 6; ++i) s.SetNumber(radek, 3 + i, hodnoty[i]);
        ++radek;
    }
    Prizpusob(s, 1, 2, radek - 1);
    Prizpusob(s, 2, 2, radek - 1);
}

}  // namespace dexa
