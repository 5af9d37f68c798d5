/*
 * Copies the rows of a source query into a table of the target database under a new key.
 * KopirujTabulku walks the source and hands each row to VlozRadekDoTabulky, which renders the row
 * as text for the log and then runs a parameterised INSERT. DruhPole classifies the fields for
 * both, so the logged text and the bound values replace the same key columns. A refused row is
 * counted and the copying goes on.
 */
#include "data_sources/sql_copy.h"

#include "platform/rtl/convert.h"
#include "platform/ui/service/ui_service.h"

namespace {

// The kind of a field decides how it is written into the log text and how it is bound. The first
// three kinds take their value from TNovyKlic, the others from the source row.
enum class TDruhPole { LhcKod, LhcKodId, OddId, Text, Cislo, Datum, Jine };

bool JeNoveOddId(const TNovyKlic& klic) { return !rtl::Trim(klic.ODD_ID).empty(); }

TDruhPole DruhPole(const db::TField& f, const TNovyKlic& klic) {
    // The key columns are recognised by name before the type is looked at, so they are replaced
    // whatever type the source reports.
    const std::string jmeno = db::UpperAscii(f.FieldName);
    if (jmeno == "LHC_KOD") return TDruhPole::LhcKod;
    if (jmeno == "LHC_KOD_ID") return TDruhPole::LhcKodId;
    // With a blank new ODD_ID the column falls through to the type switch and is copied like any
    // other value.
    if (jmeno == "ODD_ID" && JeNoveOddId(klic)) return TDruhPole::OddId;
    switch (f.DataType) {
        case db::ftString:
        case db::ftMemo: return TDruhPole::Text;
        case db::ftSmallint:
        case db::ftInteger:
        case db::ftWord:
        case db::ftFloat:
        case db::ftBCD: return TDruhPole::Cislo;
        case db::ftDateTime: return TDruhPole::Datum;
        // Types such as ftBoolean, ftDate and ftBlob end here, and a single field of this kind
        // makes VlozRadekDoTabulky refuse the whole row.
        default: return TDruhPole::Jine;
    }
}

// The number users know for each field type from the dataset layer's type list.
int CisloTypuPole(db::TFieldType t) {
    switch (t) {
        case db::ftUnknown: return 0;
        case db::ftString: return 1;
        case db::ftSmallint: return 2;
        case db::ftInteger: return 3;
        case db::ftWord: return 4;
        case db::ftBoolean: return 5;
        case db::ftFloat: return 6;
        case db::ftCurrency: return 7;
        case db::ftBCD: return 8;
        case db::ftDate: return 9;
        case db::ftTime: return 10;
        case db::ftDateTime: return 11;
        case db::ftAutoInc: return 14;
        case db::ftBlob: return 15;
        case db::ftMemo: return 16;
    }
    return 0;
}

std::string Bacha(const db::TField& f) {
    return "Bacha,Bacha fieldName \"" + f.FieldName + "\"=" + std::to_string(CisloTypuPole(f.DataType));
}

std::int32_t CeleCislo(const std::string& text) { return rtl::StrToInt(rtl::Trim(text)); }

// Parameters count from one while fields count from zero: field 0 is "v1". The statement text and
// the binding both take the name from here, so they cannot drift apart.
std::string ParametrPole(int i) { return "v" + std::to_string(i + 1); }

std::string TextPrikazu(const std::string& tabulka, int pocetPoli) {
    std::string text = "INSERT into " + tabulka + " VALUES (";
    // For a table LHC with three fields the result is "INSERT into LHC VALUES (:v1,:v2,:v3)". No
    // columns are named, so the field order of the source has to be the column order of the table.
    for (int i = 0; i < pocetPoli; ++i) text += (i ? ",:" : ":") + ParametrPole(i);
    return text + ")";
}

// The log text only shows a value: one the helpers would refuse is shown as it reads.
std::string Ukazano(std::string (*prevod)(const std::string&), const std::string& text) {
    try {
        return prevod(text);
    } catch (const rtl::Exception&) {
        return text;
    }
}

void Odmitnuto(TLogKopirovani* log, const std::string& text) {
    // The log is optional, the beep is not: it sounds for a refused row with or without a log.
    if (log) log->push_back("Nelze provést '" + text + "'");
    ui::Beep();
}

}  // namespace

std::string TextVlozeniRadku(const db::TDataSet& zdroj, const std::string& tabulka, const TNovyKlic& klic,
                             std::string* nepodporovane) {
    std::string text = "INSERT into " + tabulka + " VALUES (";
    for (int i = 0; i < zdroj.FieldCount(); ++i) {
        const db::TField& f = zdroj.Fields(i);
        switch (DruhPole(f, klic)) {
            case TDruhPole::LhcKod: text += klic.LHC_KOD; break;
            case TDruhPole::LhcKodId: text += klic.LHC_KOD_ID; break;
            case TDruhPole::OddId: text += klic.ODD_ID; break;
            case TDruhPole::Text: text += " '" + ZdvojApostrofy(f.AsString()) + "' "; break;
            case TDruhPole::Cislo: text += Ukazano(&CisloProSQL, f.AsString()); break;
            case TDruhPole::Datum: text += Ukazano(&DatumProOracle, f.AsString()); break;
            case TDruhPole::Jine:
                // Only the first unsupported field is named. Its value is left out but the
                // separator still follows, so the text shows an empty place, as in "1,,3".
                if (nepodporovane && nepodporovane->empty()) *nepodporovane = Bacha(f);
                break;
        }
        text += i + 1 < zdroj.FieldCount() ? "," : ")";
    }
    return text;
}

bool VlozRadekDoTabulky(int rezim, TLogKopirovani* log, db::TQuery& cil, const db::TDataSet& zdroj, const TNovyKlic& klic,
                        const std::string& tabulka) {
    (void)rezim;  // both modes insert alike; they differ in the log lines of KopirujTabulku
    std::string nepodporovane;
    // Rendered before anything is bound, because both ways of refusing need the text, and because
    // this pass finds unsupported fields before the target is touched.
    const std::string text = TextVlozeniRadku(zdroj, tabulka, klic, &nepodporovane);
    if (!nepodporovane.empty()) {
        ui::ShowMessage(nepodporovane);
        Odmitnuto(log, text);
        return false;
    }
    const std::string prikaz = TextPrikazu(tabulka, zdroj.FieldCount());
    // The text is the same for every row of one table, so it is set only when it differs, and the
    // statement is not set up anew for each row.
    if (cil.SQL.Text() != prikaz) cil.SQL.SetText(prikaz);
    try {
        for (int i = 0; i < zdroj.FieldCount(); ++i) {
            const db::TField& f = zdroj.Fields(i);
            db::TParam& p = cil.ParamByName(ParametrPole(i));
            switch (DruhPole(f, klic)) {
                case TDruhPole::LhcKod: p.SetAsInteger(CeleCislo(klic.LHC_KOD)); break;
                case TDruhPole::LhcKodId: p.SetAsInteger(CeleCislo(klic.LHC_KOD_ID)); break;
                case TDruhPole::OddId: p.SetAsInteger(CeleCislo(klic.ODD_ID)); break;
                case TDruhPole::Datum:
                    p.Value = f.Value();
                    // The type is set explicitly beside the value, so the binding does not hang on
                    // what the value holds, for instance when the date is empty.
                    p.DataType = db::ftDateTime;
                    break;
                default:
                    p.Value = f.Value();
                    p.DataType = f.DataType;
                    break;
            }
        }
        // Converting the key, binding and running share one try block, so an rtl::Exception from
        // any of them refuses just this row.
        cil.ExecSQL();
    } catch (const rtl::Exception&) {
        Odmitnuto(log, text);
        return false;
    }
    return true;
}

int KopirujTabulku(const std::string& tabulka, int rezim, TLogKopirovani* log, db::TDatabase& databaze, TPrubehEdit* prubeh,
                   db::TQuery& cil, db::TQuery& zdroj, const TNovyKlic& klic) {
    if (rezim == 2 && log) log->push_back("V tabulce " + tabulka + " začínám kopírovat.");
    int pocet = 0;
    int odmitnuto = 0;
    ZobrazPrubeh("otvirám tabulku " + tabulka, prubeh);
    zdroj.Open();
    ZobrazPrubeh("nedelam nic findfirst tabulku " + tabulka, prubeh);
    zdroj.First();
    // Reached only after the source was opened, so an error in opening leaves before a transaction
    // is begun here. A transaction already active is joined.
    if (!databaze.InTransaction()) databaze.StartTransaction();
    while (!zdroj.Eof()) {
        ++pocet;
        // The counter shown as progress includes refused rows: with 10 rows of which 4 are
        // refused, it ends at 10 and the function returns 4.
        if (!VlozRadekDoTabulky(rezim, log, cil, zdroj, klic, tabulka)) ++odmitnuto;
        ZobrazPrubeh("Kopiruju tabulku " + tabulka + " " + std::to_string(pocet), prubeh);
        zdroj.Next();
    }
    ZobrazPrubeh("zavírám tabulku " + tabulka, prubeh);
    zdroj.Close();
    if (rezim == 2 && log) log->push_back("V tabulce " + tabulka + " jsem všechno zkopíroval.");
    return odmitnuto;
}
