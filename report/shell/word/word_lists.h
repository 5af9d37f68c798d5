#pragma once
// The Word lists of the side tables (items 8 to 18): each writes the records of its side table
// in the working folder into copies of its template's rows, in the table's own order.
//
// Contract shared by the lists that report progress:
// - The line Label2 of the wait window shows the item's progress text, " Záznam č.:", a count and
//   " / " and the table's record count; the message loop runs once after it, and a stop asked
//   there ("Přeruš") ends the list where the list says. A stopped list ends with the paragraph
//   "Sestava je nedokončená." and is saved as far as it was written.
// - An empty table: the lists paged by district save an empty document, the others the
//   template's page with empty cells (and zero totals).
// - Errors (a missing table, template or cell) pass on, with the documents released unsaved.
#include <string>

#include "platform/db/dataset.h"
#include "report/shell/word/word_documents.h"

// Items 10 and 11: the fellings that need a permit (TBDuvTO.DB, with the unplaced ones
// TBDuvTO_N.DB), a page for each paragraph and district.
void WriteWordFellingDeviations(bool withUnplaced);
// Items 8 and 9: the units whose share of amelioration species is below (or above) the share
// their management set requires (TBMelDr1.DB), a page for each district.
void WriteWordAmeliorationSpecies(bool exceeded);
// Items 12 to 15 (kind 0 to 3): the planned afforestation, of clearings, beating up and after
// felling (TBHolina.DB), on one page with the total area.
void WriteWordAfforestation(int kind);
// Item 16: the afforestation by species (TBZalDre.DB) with its totals; no progress, no stop.
void WriteWordAfforestationBySpecies();
// Item 17: the phenotype classes (TBGenKl.DB). A table that cannot be opened (the computation of
// an older version) shows that a new computation is needed and writes nothing.
void WriteWordPhenotypeClasses();
// Item 18: the minimum tending to 40 years (TABVYCHO.DB), a subtotal after each run of records of
// one compartment key and the total; a stop takes effect when a compartment is closed.
void WriteWordTendingTo40();

// The shared sequence of a list: the template stays open as the source, the output starts empty
// and saved; pages are copies of the template's page, the records fill the rows of the page's
// first table from a first record row on, and a record's rows beyond the page's own are copies of
// the template table's rows from that row to its end.
class TSeznamWordu {
public:
    TSeznamWordu(int polozka, int prvniRadek);

    doc::TDocument& Dokument() { return sestava_.Dokument(); }
    const doc::TDocument& Sablona() const { return sestava_.Sablona(); }
    // A new page; its first table becomes the current one and its first record row the next.
    void NovaStrana();
    doc::TTable& Tabulka() { return sestava_.Dokument().Table(tabulka_); }
    // The first row of the next record on the current page, appending the template's record rows
    // once the page's own are used (or always, for lists whose template row stays empty at the end).
    int DalsiZaznam(bool vzdyPridat = false);
    // Label2 with the count and a turn of the message loop; true when the user asked to stop.
    bool Prubeh(int zaznam, int pocet);
    // "Sestava je nedokončená." after a stop, then saved and closed.
    void Dokonci();

    TSkladanyDokument& Sestava() { return sestava_; }

private:
    TSkladanyDokument sestava_;
    std::string predpona_;
    int prvniRadek_;
    int radkuZaznamu_;
    int tabulka_ = 1;
    int radek_;
};

// A field's text without its blanks around.
std::string TextPole(const db::TDataSet& data, const char* pole);
// A field's text for the head of a page: empty when the table has no record.
std::string TextHlavicky(const db::TDataSet& data, const char* pole);
