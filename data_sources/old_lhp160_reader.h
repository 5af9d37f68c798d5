#pragma once
// TUnivStareLHP, the record reader of the old LHP 160 data: fixed-width records of 160
// characters, one a line, in "<unit>.<two-digit file number>V" text files, or the same records
// as a dBASE table with the character columns D1 to D65. It offers the fields of the current
// record as the texts D1 .. D65 and, for a text source, the description that belongs to it.
//
// Text source: a line ends at LF (a CR before it is dropped); its bytes are code page 1250 and
// positions count characters. A field reaching past the end of a short line is cut there, or
// empty. The description file "<name up to the first '.'><two characters after it>.tlh" beside
// the text file ("1234.01V" -> "123401.tlh", found without regard to case) holds records of
// 801 bytes without header, one description each: 9 lines of a length byte (0..88) and 88
// bytes. The text file's records are grouped by the description key N(D7) * 100 + the code of
// the first character of D8; each change of the key moves to the next description.
//
// dBASE source (the upper-cased name contains ".DBF"): each Dn is the column's text filled with
// blanks on the right to the field's width, so that it reads as the text source's field does.
//
// Failures show a message and leave the reader as it was; only Prvni, the opening of a dBASE
// table and a text line of more than 4096 bytes (no record, so not read further) raise
// rtl::Exception, the last naming the file and the line. A text file that cannot be opened
// reads as at its end.
#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "framework/core/entity.h"

namespace db {
class TTable;
}

class TUnivStareLHP : public Derive<TUnivStareLHP, TOwnerEntity> {
public:
    static constexpr int kPocetPoli = 65;
    static constexpr int kRadkuPopisu = 9;

    TUnivStareLHP();
    explicit TUnivStareLHP(TEnvelopeTag t);
    ~TUnivStareLHP() override;

    // The full path of the source, set before Otevri.
    std::string JmenoSouboru;

    // Opens the source and makes its first record current.
    void Otevri();
    // Back to the first record (the text and description files are opened again).
    void Prvni();
    void Next();
    // No further record: set by the Next that finds the text file at its end, so the last line
    // is current, and read, before this becomes true.
    bool JeKonec() const;
    // Closes the text and description files.
    void Zavri();

    // Field 1..65 of the current record; "" for any other number.
    std::string Pole(int cislo) const;
    // Line 1..9 of the current description; "" before the first or without descriptions.
    std::string RadekPopisu(int cislo) const;
    bool PopisOtevren() const { return popis_ != nullptr; }

    static void Publish(TPublisher<TUnivStareLHP>& p);

private:
    void OtevriText();
    void OtevriPopis();
    void CtiPopis();
    std::int32_t KlicPopisu() const;

    std::unique_ptr<db::TTable> tabulka_;
    std::unique_ptr<std::ifstream> text_;
    std::string radek_;
    std::string jmenoPopisu_;
    std::unique_ptr<std::ifstream> popis_;
    std::array<std::string, kRadkuPopisu> radkyPopisu_;
    std::int32_t klicPopisu_ = -1;
    std::int32_t cisloRadku_ = 0;
    bool konec_ = false;
};

// The part of a path after its last "\" or "/".
std::string JmenoBezAdresare(const std::string& jmeno);

// The unit and file numbers of "<unit>.<file number><one character>": the name is split at its
// first "."; false when either part is no integer ("1234.01V" -> 1234 and 1).
bool CislaZeJmenaSouboru(const std::string& jmeno, std::int32_t& lhc, std::int32_t& cisloSouboru);

void RegisterOldLhp160Classes();
