#pragma once
// Reading the current row of an SQL result into a model element by a table of columns: each
// column goes to a published property, through that property's writer when it has one. The
// loaders of the SQL sources describe every level as such a table.
#include <span>
#include <string>

#include "framework/core/persistent.h"
#include "platform/db/dataset.h"

// How a column is read: a whole number, a floating-point number (as stored, or rounded to 6
// decimals), a text, or the whole number of the digits of a text (RetezecNaCele). No value
// reads as 0, 0.0 or the empty text.
enum class TCteni { Cele, Realne, Realne6, Text, Cislice };

struct TSloupec {
    const char* sloupec;
    TCteni jak;
    const char* vlastnost;  // the published property written
};

// The published property of the class by its name (nil when none), for names that are static
// texts, as in the loaders' tables: the loaders write the same few properties of each row over
// and over, and a look-up by name is dear. The last answers are kept, by class and text.
const TPropInfo* VlastnostTridy(TClass trida, const char* jmeno);

// Writes one column into a property the element's class has and can write; a text property
// takes the field's text as `text` gives it (the loaders have faster ways for their tables).
void ZapisDoVlastnosti(TPersistent* prvek, const TPropInfo* p, const db::TField& pole, TCteni jak,
                       std::string (*text)(const db::TField&));
// Writes one column into the property; raises rtl::Exception when the element's class has no
// writable property of that name.
void ZapisSloupec(TPersistent* prvek, const char* vlastnost, const db::TField& pole, TCteni jak);
// Fills the element from the current row, in the order of the table.
void Napln(TPersistent* prvek, db::TDataSet& ds, std::span<const TSloupec> mapa);
// The same for columns that not every layout has: each one only when the row has it.
void NaplnCoJe(TPersistent* prvek, db::TDataSet& ds, std::span<const TSloupec> mapa);

// A key typed as a decimal text (blanks around it allowed) as a whole number; any other text
// raises, so that only numbers are bound where the column holds numbers.
int CeleCisloSQL(const std::string& text);
