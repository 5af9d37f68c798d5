#pragma once
// TDatabaseClass presents a table, a query or a comma-separated text file as a model class
// whose elements are the records: counting, the i-th record, finding by key, and any field of a
// record read as a property of its element. Records are not copied: a TVirtualElement carries
// only the record's key values and a name, and every property read goes back to the dataset.
// The class opens a dataset of its own, so moving through it never moves anyone else's cursor.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/entity.h"
#include "platform/db/dataset.h"
#include "platform/db/string_list.h"

namespace db {
class TDatabase;
class TQuery;
class TTable;
}  // namespace db

enum TDSType { dstTable, dstSQL, dstSQLdef, dstQBE, dstText };
const TEnumInfo& EnumInfo(TDSType);

class TDatabaseClass : public Derive<TDatabaseClass, TOwnerEntity> {
public:
    TDatabaseClass();
    explicit TDatabaseClass(TEnvelopeTag t);
    ~TDatabaseClass() override;

    std::string DataSourcePath;  // database name, or empty for a full path
    std::string DataSource;      // table name, or the text file
    // The key: field names separated by ";". When empty, NameField is the key.
    std::string AdressField;
    std::string NameField;  // its text names an element
    TDSType DataSourceType = dstTable;

    // Makes sure the dataset of DataSourceType exists and is open; a failure beeps through the
    // UI service and answers false, and the class then acts as an empty one. dstQBE never opens.
    // dstText reads the file as comma-separated values (a header line of field names, code page
    // 1250), read-only. Changing DataSourcePath or DataSource later does not reopen.
    bool OpenDataSet();
    // The open dataset, nil before OpenDataSet succeeded.
    db::TDataSet* DataSet() const { return zdroj_.DataSet(); }

    int GetWholeSize() override;
    bool IsEmpty() override;
    int GetCount() override;
    // The element of the record at the position (0 first). While nobody else owns the element
    // served last, that one object is renamed and re-addressed for each record.
    TElement* GetElement(int position) override;
    // Position of the first record whose key values equal the element's (ASCII case ignored);
    // -1 without a key. An element that is not a TVirtualElement raises.
    int IndexOf(const TElement* element) override;
    void FreeAll() override {}
    // The first record whose key field equals the name, ASCII case ignored; the dataset stays on
    // it. A key of several fields raises the dataset layer's field-not-found error.
    TElement* FindElementByName(const std::string& name) override;

    int AdressFieldCount() const;
    bool HasField(const std::string& name);
    // The field's text in the record whose key values are the address items; empty when none.
    void FieldValueByAdress(const std::string& pole, const std::string& adresa, std::string& hodnota);
    int GetPropertyCount();
    int GetRecordSize();

    static void Publish(TPublisher<TDatabaseClass>& p);

private:
    std::string KlicovaPole() const;
    std::string AdresaZaznamu();
    TElement* PrvekZaznamu(const std::string& adresa);
    void OtevriTabulku();
    void OtevriText();
    void OtevriDotaz();
    bool KlicemIndexu(const std::vector<std::string>& pole, const std::string& adresa);

    std::unique_ptr<db::TDatabase> spojeni_;  // the in-memory home of a text file's rows
    std::unique_ptr<db::TTable> tabulka_;
    std::unique_ptr<db::TQuery> dotaz_;
    db::TDataSource zdroj_;
    std::string jmenoIndexu_;  // the primary index; nothing sets another
    db::TStrings sql_;         // nothing fills it
    std::int32_t aktualni_ = 0;  // reference number of the element served last
    int posledniPozice_ = 0;
};

class TVirtualElement : public Derive<TVirtualElement, TOwnerElement> {
public:
    using Derive::Derive;
    std::string ElementAdress;  // the record's key values, each followed by ";"

    TDatabaseClass* Trida() const;
    void SetTrida(TDatabaseClass* trida);
    int GetPropertyCount();
    int GetSize() override;
    // A field of the record when the class's dataset has one of that name, else the published
    // property; nothing without a class.
    std::string GetPropertyText(std::string_view name) override;

    static void Publish(TPublisher<TVirtualElement>& p);

private:
    std::int32_t trida_ = 0;
};

// The tending and improving species of a management set, composed from the current record.
class TDatabaseMel_DrevClass : public Derive<TDatabaseMel_DrevClass, TDatabaseClass> {
public:
    using Derive::Derive;
    // Mel_DR1, then each of Mel_DR2 .. Mel_DR10 that is not blank after "&": "BK&JD".
    std::string GetDR_ZKR();
    // LT trimmed, its last character dropped, blanks joined to single "&": "1B&3C&5D".
    std::string GetLT_SLT();

    static void Publish(TPublisher<TDatabaseMel_DrevClass>& p);

private:
    std::string TextPole(const std::string& pole);
};

// The n-th item (from 1) of a text split at ";"; the last needs no ";"; empty when there are
// fewer items.
std::string NtaPolozka(const std::string& text, int n);

void RegisterCodeTableClasses();
