/*
 * Presents a table, a text file or an SQL query as a class of elements, one per record. The
 * reading methods first call OpenDataSet, which opens the dataset for DataSourceType if it is not
 * open yet. GetElement and FindElementByName place the cursor and return a TVirtualElement that
 * carries only a name and an address, the key values joined by semicolons. When a property of that
 * element is read, it goes back to its class, which finds the record by the address and reads the
 * field. All of this shares one cursor per class.
 */
#include "code_tables/database_class.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "code_tables/sequential_find.h"
#include "framework/registry/class_registry.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/rtl/code_page.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

const TEnumInfo& EnumInfo(TDSType) {
    static const TEnumInfo info("TDSType", {"dstTable", "dstSQL", "dstSQLdef", "dstQBE", "dstText"});
    return info;
}

namespace {

// Splits a list of field names. "A;B" and "A;B;" both give A and B, "A;;B" keeps the empty middle
// item, and an empty list gives none; that case is tested first because back() needs at least one
// character.
std::vector<std::string> Polozky(const std::string& seznam) {
    std::vector<std::string> vysledek;
    // A missing ";" after the last name counts as if it were there.
    const int pocet = seznam.empty() ? 0
                                     : static_cast<int>(std::count(seznam.begin(), seznam.end(), ';')) + (seznam.back() == ';' ? 0 : 1);
    for (int i = 1; i <= pocet; ++i) vysledek.push_back(NtaPolozka(seznam, i));
    return vysledek;
}

// One line of comma-separated values; a value in double quotes may hold commas and "" for ".
std::vector<std::string> HodnotyRadku(const std::string& radek) {
    // Starts with one empty value, so back() is valid from the first character. The line a,"b,""c"
    // gives two values, a and b,"c; a comma at the end of the line adds an empty last value.
    std::vector<std::string> hodnoty(1);
    bool vUvozovkach = false;
    for (std::size_t i = 0; i < radek.size(); ++i) {
        const char c = radek[i];
        if (vUvozovkach) {
            if (c != '"') hodnoty.back() += c;
            else if (i + 1 < radek.size() && radek[i + 1] == '"') hodnoty.back() += radek[++i];
            else vUvozovkach = false;
        } else if (c == '"') {
            vUvozovkach = true;
        } else if (c == ',') {
            hodnoty.emplace_back();
        } else {
            hodnoty.back() += c;
        }
    }
    return hodnoty;
}

// Returns the rows with the field names first. The text is split into lines before quotes are
// looked at, so a quoted value cannot run over a line end. Empty lines are dropped and do not
// become records.
std::vector<std::vector<std::string>> RadkyTextu(const std::string& soubor) {
    const auto cesta = os::FindExisting(soubor);
    std::ifstream vstup;
    if (cesta) vstup.open(*cesta, std::ios::binary);
    if (!vstup) throw rtl::Exception("Soubor " + soubor + " nelze číst");
    std::ostringstream bajty;
    bajty << vstup.rdbuf();
    // The whole content is converted from code page 1250 before it is split, so names and values
    // are already in the program's own encoding.
    std::istringstream text(rtl::DecodeText(rtl::kCodePage1250, bajty.str()));
    std::vector<std::vector<std::string>> radky;
    for (std::string radek; std::getline(text, radek);) {
        // The file is read in binary mode, so lines ended in the Windows way still carry this
        // character; left in, it would become part of the last field name and the last value.
        if (!radek.empty() && radek.back() == '\r') radek.pop_back();
        if (!radek.empty()) radky.push_back(HodnotyRadku(radek));
    }
    // Lets the caller take front() as the header without a test.
    if (radky.empty()) throw rtl::Exception("Soubor " + soubor + " nemá řádek se jmény polí");
    return radky;
}

// Each text class gets a connection name of its own, the first being QUIRA_TEXT_1. The table name
// is the same constant for all of them, so the connection is what tells their rows apart.
std::string NoveJmenoSpojeni() {
    static int poradi = 0;
    return "QUIRA_TEXT_" + std::to_string(++poradi);
}

constexpr const char* kTextovaTabulka = "TEXT";

// The dataset in the slot, made on first use and named after the class.
template <class D>
D& Dataset(std::unique_ptr<D>& slot, const std::string& jmeno) {
    // The name is given only here, so renaming the class later does not rename a dataset already
    // made.
    if (!slot) {
        slot = std::make_unique<D>();
        slot->Name = jmeno;
    }
    return *slot;
}

}  // namespace

// Items are counted from 1. For "1B;2C" item 2 is 2C; for "1B;" item 2 is empty, and so is every
// number out of range, including 0. A caller cannot tell an empty item from one that is not there.
std::string NtaPolozka(const std::string& text, int n) {
    int polozka = 1;
    std::string znaky;
    for (char c : text) {
        if (c != ';') {
            znaky += c;
            continue;
        }
        if (polozka == n) return znaky;
        ++polozka;
        znaky.clear();
    }
    return polozka == n ? znaky : std::string();
}

// TDatabaseClass ------------------------------------------------------------------------------

TDatabaseClass::TDatabaseClass() = default;
TDatabaseClass::TDatabaseClass(TEnvelopeTag t) : Derive(t) {}

TDatabaseClass::~TDatabaseClass() {
    // The reused element belongs to the class only while it has no owner; one that was put under
    // an owner is left to it. The reference number reads nil if the element is already gone, which
    // prevents a second delete.
    if (auto* prvek = As<TElement>(ObjectOfReferenceNumber(aktualni_)); prvek && prvek->HasNoOwner()) delete prvek;
    // The order matters: the data source lets go of the dataset before it is freed, and both
    // datasets are gone before the in-memory table that one of them may have read is deleted.
    zdroj_.SetDataSet(nullptr);
    dotaz_.reset();
    tabulka_.reset();
    if (spojeni_) {
        // An exception must not leave a destructor, as it would end the program.
        try {
            db::TTable text;
            text.DatabaseName = spojeni_->DatabaseName();
            text.TableName = kTextovaTabulka;
            if (text.Exists()) text.DeleteTable();
        } catch (const std::exception&) {
            // The rows stay in memory until the session ends; nothing else reads them.
        }
    }
}

void TDatabaseClass::Publish(TPublisher<TDatabaseClass>& p) {
    p.Prop("DataSourcePath", &TDatabaseClass::DataSourcePath);
    p.Prop("DataSourceType", &TDatabaseClass::DataSourceType);
    p.Prop("DataSource", &TDatabaseClass::DataSource);
    p.Prop("AdressField", &TDatabaseClass::AdressField);
    p.Prop("NameField", &TDatabaseClass::NameField);
    // PropertyCount and RecordSize are computed from the dataset, so reading either of them opens
    // it.
    p.Prop("PropertyCount", &TDatabaseClass::GetPropertyCount).Stored(false);
    p.Prop("RecordSize", &TDatabaseClass::GetRecordSize).Stored(false);
}

// The source settings are read only while the table is closed; changing DataSource on an open one
// has no effect until it is closed. The index is the exception and is switched on the open table.
void TDatabaseClass::OtevriTabulku() {
    Dataset(tabulka_, GetName() + "_DB");
    if (!tabulka_->Active()) {
        tabulka_->DatabaseName = DataSourcePath;
        tabulka_->TableName = DataSource;
        tabulka_->SetIndexName(jmenoIndexu_);
        tabulka_->TableType = db::ttDefault;
        tabulka_->Open();
        zdroj_.SetDataSet(tabulka_.get());
    } else if (tabulka_->IndexName() != jmenoIndexu_) {
        tabulka_->SetIndexName(jmenoIndexu_);
    }
}

// The rows of the text file go into an in-memory table of text fields, opened read-only.
void TDatabaseClass::OtevriText() {
    if (Dataset(tabulka_, GetName() + "_DB").Active()) return;
    std::string soubor = DataSource;
    // Only a relative name is joined to the path: with path /data, kody.txt becomes
    // /data/kody.txt, while a name that starts with a slash or contains a colon is used as it
    // stands.
    if (!DataSourcePath.empty() && !soubor.empty() && soubor[0] != '/' && rtl::Pos(":", soubor) == 0)
        soubor = DataSourcePath + "/" + soubor;
    // The file is read before the connection and the table are touched, so a file that cannot be
    // used raises with nothing half built.
    const auto radky = RadkyTextu(soubor);
    if (!spojeni_) spojeni_ = std::make_unique<db::TDatabase>(NoveJmenoSpojeni(), "", "MEMORY");
    db::TTable tvurce;
    tvurce.DatabaseName = spojeni_->DatabaseName();
    tvurce.TableName = kTextovaTabulka;
    const auto& hlavicka = radky.front();
    for (std::size_t i = 0; i < hlavicka.size(); ++i) {
        // The field is as wide as the longest text in its column, the header included, and at
        // least 1. A column KOD with the values 1B and 10AB gets width 4.
        int delka = 1;
        for (const auto& r : radky)
            if (i < r.size()) delka = std::max(delka, rtl::Length(r[i]));
        tvurce.FieldDefs.Add(rtl::Trim(hlavicka[i]), db::ftString, delka);
    }
    // The connection outlives a closed dataset, so a repeated opening finds the table of the
    // previous one. It is dropped and filled again from the file.
    if (tvurce.Exists()) tvurce.DeleteTable();
    tvurce.CreateTable();
    tvurce.Open();
    for (std::size_t r = 1; r < radky.size(); ++r) {
        tvurce.Append();
        // Values beyond the last named column are ignored, and a row that is too short leaves its
        // remaining fields unset.
        for (std::size_t i = 0; i < hlavicka.size() && i < radky[r].size(); ++i)
            tvurce.Fields(static_cast<int>(i)).SetAsString(radky[r][i]);
        tvurce.Post();
    }
    tvurce.Close();
    tabulka_->DatabaseName = spojeni_->DatabaseName();
    tabulka_->TableName = kTextovaTabulka;
    tabulka_->ReadOnly = true;
    tabulka_->Open();
    zdroj_.SetDataSet(tabulka_.get());
}

// The query text is taken over only while the query is closed, in the same way as the table
// settings in OtevriTabulku.
void TDatabaseClass::OtevriDotaz() {
    if (!Dataset(dotaz_, GetName() + "_SQL").Active()) {
        dotaz_->DatabaseName = DataSourcePath;
        dotaz_->SQL = sql_;
        dotaz_->Open();
        zdroj_.SetDataSet(dotaz_.get());
    }
}

// Callers repeat this before each access, since it does little once the dataset is open. A failed
// opening gives a beep and false instead of an exception, and the next call tries again; dstQBE
// gives false without a beep.
bool TDatabaseClass::OpenDataSet() {
    try {
        switch (DataSourceType) {
            case dstTable: OtevriTabulku(); return true;
            case dstText: OtevriText(); return true;
            case dstSQL:
            case dstSQLdef: OtevriDotaz(); return true;
            case dstQBE: return false;
        }
    } catch (const std::exception&) {
        ui::Beep();
    }
    return false;
}

int TDatabaseClass::GetCount() { return OpenDataSet() ? DataSet()->RecordCount() : 0; }

// True also when the dataset cannot be opened, because GetCount then gives 0.
bool TDatabaseClass::IsEmpty() { return GetCount() < 1; }

int TDatabaseClass::GetRecordSize() {
    if (!OpenDataSet()) return 0;
    int velikost = 0;
    for (int i = 0; i < DataSet()->FieldCount(); ++i) velikost += DataSet()->Fields(i).DataSize();
    return velikost;
}

int TDatabaseClass::GetPropertyCount() { return OpenDataSet() ? DataSet()->FieldCount() : 0; }

int TDatabaseClass::GetWholeSize() { return GetCount() * GetRecordSize(); }

// Counts the address fields alone: an empty AdressField gives 0, although KlicovaPole then falls
// back to NameField.
int TDatabaseClass::AdressFieldCount() const { return static_cast<int>(Polozky(AdressField).size()); }

// A class without an address field is keyed by its name field.
std::string TDatabaseClass::KlicovaPole() const { return AdressField.empty() ? NameField : AdressField; }

bool TDatabaseClass::HasField(const std::string& name) { return OpenDataSet() && DataSet()->FindField(name); }

// Every value is followed by a semicolon, so the code 1B gives "1B;" and two key fields give
// "1B;2C;". NtaPolozka takes these items apart again. The dataset has to be open and standing on
// the record.
std::string TDatabaseClass::AdresaZaznamu() {
    std::string adresa;
    for (const auto& pole : Polozky(KlicovaPole())) adresa += DataSet()->FieldByName(pole).AsString() + ";";
    return adresa;
}

TElement* TDatabaseClass::PrvekZaznamu(const std::string& adresa) {
    auto* prvek = As<TVirtualElement>(ObjectOfReferenceNumber(aktualni_));
    // One element is reused for as long as nobody owns it. After GetElement(0) and GetElement(1)
    // both pointers are the same object, now describing the second record; a caller that wants to
    // keep an element has to give it an owner before asking for another.
    if (!prvek || !prvek->HasNoOwner()) {
        prvek = new TVirtualElement();
        prvek->SetTrida(this);
        aktualni_ = ReferenceNumberOf(prvek);
    }
    prvek->SetName(NameField.empty() ? std::string() : DataSet()->FieldByName(NameField).AsString());
    prvek->ElementAdress = adresa;
    return prvek;
}

TElement* TDatabaseClass::GetElement(int position) {
    if (!OpenDataSet()) return nullptr;
    {
        // Positioned from the first record, so that other scans of the dataset cannot shift it.
        TTichyDataset ticho(*DataSet());
        DataSet()->First();
        // Positions count from 0, and zero or a negative number stays on the first record.
        if (position > 0) DataSet()->MoveBy(position);
        posledniPozice_ = position;
    }
    return PrvekZaznamu(AdresaZaznamu());
}

// Searches the key field, which is AdressField when that is set and NameField otherwise, so
// KlicovaPole has to name a single field here. Case is ignored, so 1b finds 1B, and the first
// match from the start wins.
TElement* TDatabaseClass::FindElementByName(const std::string& name) {
    // The count is tested first, so an empty dataset gives nil before the key field is looked up.
    if (IsEmpty() || !OpenDataSet()) return nullptr;
    db::TDataSet& ds = *DataSet();
    TTichyDataset ticho(ds);
    db::TField& klic = ds.FieldByName(KlicovaPole());
    const std::string hledany = rtl::UpperCase(name);
    for (ds.First(); !ds.Eof(); ds.Next())
        if (rtl::UpperCase(klic.AsString()) == hledany) return PrvekZaznamu(AdresaZaznamu());
    return nullptr;
}

// The answer counts from 0 and suits GetElement: among the records 1A, 1B and 1C the address "1B;"
// gives 1. A nil element, a missing key or no match gives -1, while an element of another class
// raises.
int TDatabaseClass::IndexOf(const TElement* element) {
    if (!element) return -1;
    const auto* prvek = As<TVirtualElement>(const_cast<TElement*>(element));
    if (!prvek) throw rtl::Exception("Invalid class typecast");
    const auto pole = Polozky(KlicovaPole());
    if (pole.empty() || !OpenDataSet()) return -1;
    db::TDataSet& ds = *DataSet();
    TTichyDataset ticho(ds);
    int pozice = 0;
    for (ds.First(); !ds.Eof(); ds.Next(), ++pozice) {
        bool shoda = true;
        for (std::size_t i = 0; i < pole.size() && shoda; ++i)
            shoda = rtl::UpperCase(ds.FieldByName(pole[i]).AsString()) ==
                    rtl::UpperCase(NtaPolozka(prvek->ElementAdress, static_cast<int>(i) + 1));
        if (shoda) return pozice;
    }
    return -1;
}

// A key search on the table's index when the key fields lead it; false when they do not.
bool TDatabaseClass::KlicemIndexu(const std::vector<std::string>& pole, const std::string& adresa) {
    // Only the class's own table can be searched this way, not a query. The index needs at least
    // as many fields as the key.
    if (!tabulka_ || DataSet() != tabulka_.get() || tabulka_->IndexFieldCount() < static_cast<int>(pole.size()))
        return false;
    // The order has to agree as well: for the key A;B an index on B;A is refused. False can also
    // mean that the search found nothing, and in both cases the caller goes on to the scan.
    for (std::size_t i = 0; i < pole.size(); ++i)
        if (!rtl::SameText(tabulka_->IndexFields(static_cast<int>(i)).FieldName, pole[i])) return false;
    std::vector<db::Value> klic;
    for (std::size_t i = 0; i < pole.size(); ++i) klic.emplace_back(NtaPolozka(adresa, static_cast<int>(i) + 1));
    try {
        // From here the fields write to the search key and not to a record. GotoKey ends that
        // state; after an exception the handler has to end it, or the scan would not read records.
        tabulka_->SetKey();
        for (std::size_t i = 0; i < klic.size(); ++i) tabulka_->IndexFields(static_cast<int>(i)).SetValue(klic[i]);
        return tabulka_->GotoKey();
    } catch (const std::exception&) {
        // An address item that does not fit the key field's type: the scan compares texts.
        if (tabulka_->State() == db::dsSetKey) tabulka_->CheckBrowseMode();
        return false;
    }
}

void TDatabaseClass::FieldValueByAdress(const std::string& pole, const std::string& adresa, std::string& hodnota) {
    // Cleared first, so that every way out without a match leaves an empty text and not the
    // caller's old value.
    hodnota.clear();
    if (!OpenDataSet()) return;
    const auto klice = Polozky(KlicovaPole());
    if (klice.empty()) return;
    db::TDataSet& ds = *DataSet();
    TTichyDataset ticho(ds);
    if (KlicemIndexu(klice, adresa)) {
        hodnota = ds.FieldByName(pole).AsString();
        return;
    }
    // Round from the current record, which is usually the element's own.
    const int pocet = ds.RecordCount();
    // The record count limits the walk to one full round. With 5 records and the cursor on the
    // fourth, the order is 4, 5, 1, 2, 3; the jump to the first record happens when the end is
    // reached. Texts are compared exactly here, with regard to case.
    for (int n = 0; n < pocet; ++n) {
        if (ds.Eof()) ds.First();
        bool shoda = true;
        for (std::size_t i = 0; i < klice.size() && shoda; ++i)
            shoda = ds.FieldByName(klice[i]).AsString() == NtaPolozka(adresa, static_cast<int>(i) + 1);
        if (shoda) {
            hodnota = ds.FieldByName(pole).AsString();
            return;
        }
        ds.Next();
    }
}

// TVirtualElement -----------------------------------------------------------------------------

TDatabaseClass* TVirtualElement::Trida() const { return As<TDatabaseClass>(ObjectOfReferenceNumber(trida_)); }

// Kept as a reference number, so an element that outlives its class finds nil and answers 0 or an
// empty text.
void TVirtualElement::SetTrida(TDatabaseClass* trida) { trida_ = ReferenceNumberOf(trida); }

int TVirtualElement::GetPropertyCount() {
    TDatabaseClass* trida = Trida();
    return trida ? trida->GetPropertyCount() : 0;
}

int TVirtualElement::GetSize() {
    TDatabaseClass* trida = Trida();
    return trida ? trida->GetRecordSize() : 0;
}

std::string TVirtualElement::GetPropertyText(std::string_view name) {
    TDatabaseClass* trida = Trida();
    if (!trida) return {};
    const std::string jmeno(name);
    // A field of the table goes before a published property of the same name. Names the table does
    // not have, or a dataset that will not open, lead to the inherited look-up.
    if (!trida->HasField(jmeno)) return inherited::GetPropertyText(name);
    std::string hodnota;
    trida->FieldValueByAdress(jmeno, ElementAdress, hodnota);
    return hodnota;
}

void TVirtualElement::Publish(TPublisher<TVirtualElement>& p) {
    p.Prop("ElementAdress", &TVirtualElement::ElementAdress);
    p.Prop("PropertyCount", &TVirtualElement::GetPropertyCount).Stored(false);
}

// TDatabaseMel_DrevClass ----------------------------------------------------------------------

// The field of the record the dataset stands on; empty before there is one.
std::string TDatabaseMel_DrevClass::TextPole(const std::string& pole) {
    if (!OpenDataSet() || DataSet()->IsEmpty()) return {};
    db::TField* f = DataSet()->FindField(pole);
    return f ? f->AsString() : std::string();
}

// Joins the ten fields of the current record with &, leaving out blank ones after the first: A,
// blank and B in the first three give A&B. The record is the one the last search or read left the
// cursor on.
std::string TDatabaseMel_DrevClass::GetDR_ZKR() {
    std::string zkratky = TextPole("Mel_DR1");
    for (int i = 2; i <= 10; ++i) {
        const std::string dalsi = TextPole("Mel_DR" + std::to_string(i));
        if (!rtl::Trim(dalsi).empty()) zkratky += "&" + dalsi;
    }
    return zkratky;
}

// The last character is dropped whatever it is, so the field is expected to end with a separator.
// "1B 2C  3D," becomes 1B&2C&3D, as a run of spaces gives a single &.
std::string TDatabaseMel_DrevClass::GetLT_SLT() {
    std::string text = rtl::Trim(TextPole("LT"));
    text = rtl::Trim(rtl::Copy(text, 1, rtl::Length(text) - 1));
    std::string vysledek;
    for (char c : text) {
        // The text is trimmed, so its first character is not a space and the result already holds
        // something when back() is first called.
        if (c != ' ') vysledek += c;
        else if (vysledek.back() != '&') vysledek += '&';
    }
    return vysledek;
}

void TDatabaseMel_DrevClass::Publish(TPublisher<TDatabaseMel_DrevClass>& p) {
    p.Prop("DR_ZKR", &TDatabaseMel_DrevClass::GetDR_ZKR).Stored(false);
    p.Prop("LT_SLT", &TDatabaseMel_DrevClass::GetLT_SLT).Stored(false);
}

void RegisterCodeTableClasses() {
    // The static value runs the registration on the first call only, so the function may be called
    // repeatedly.
    static const bool done = [] {
        RegisterElementClass<TDatabaseClass>();
        return true;
    }();
    (void)done;
}
