#pragma once
// Readers of the forest data standard's exchange files ("*.FST"): the data files (PP.FST,
// BZL.FST, JP.FST, LHC.FST, Maj.FST) and the code-list files (Cis_051.FST ...). Each turns a
// file into a sequence of rows whose values sit in NosicHlavicka, one element per column named
// by the upper-cased column name. Bytes are decoded as code page 1250 when a value is stored;
// the importer maps the 852 letters later (Z852NaWin1250).
//
// Use: construct, then repeatedly NactiDalsiRadek and test Konec; a row's values count only
// while Konec is false.
#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/entity.h"

class TStringListElement;

// Data file. A file that cannot be opened, or whose first line cannot be read, has no columns,
// PocetDatovychRadku -1 and Konec at once; nothing is shown.
//
// Layout: line 1 and 2 give the value separator and the multiple-value separator (their first
// character), line 3 the column count (digits only), then one column name a line, then the row
// count (digits only), then the rows. A value of any column but the last ends only at the
// separator (line breaks inside it are skipped); the last ends at CR or the separator.
//
// A column or row count that the rest of the file cannot hold (a column name takes a line, a row
// a byte at least), or more than MaxSloupcu columns, raises rtl::Exception out of the
// constructor naming the file, the line and the count.
//
// Departures from a plain reading of the layout, so that nothing is lost silently:
// - a last row that the end of the file ends after its last column has begun is used; a row
//   that the file ends earlier is not, and the warning log names the file and the row;
// - a value is cut after 2000 characters and the rest of it, up to its end, is skipped, so the
//   later columns keep their places; the warning log names the file and the row.
class TPrenasecZeStandarduData : public Derive<TPrenasecZeStandarduData, TOwnerEntity> {
public:
    static constexpr int VelikostBloku = 40000;
    static constexpr int PocetPolozek = 119;
    static constexpr int MaxDelkaHodnoty = 2000;
    // Far more columns than the standard has items; a count beyond it, or beyond what the rest
    // of the file can hold, fails the reading before anything is read.
    static constexpr int MaxSloupcu = 1000;
    // CisloOddeleni at the end of the data.
    static constexpr std::int32_t KonecOddeleni = 32000;

    explicit TPrenasecZeStandarduData(const std::string& soubor);
    explicit TPrenasecZeStandarduData(TEnvelopeTag t) : Derive(t) {}
    ~TPrenasecZeStandarduData() override;

    bool konecJenDleRadku = false;
    bool cistJenPoODD = false;
    std::string OddelovacPropert;
    std::string OddelovacMeziNasobnymiHodnotami;
    std::int32_t PocetHodnotHlavicky = 0;
    std::int32_t PocetDatovychRadku = 0;
    std::int32_t CisloNactenehoRadku = 0;
    std::string CtenyStr;
    // Byte offset of the row read last.
    std::int32_t SeekRadku = 0;

    TStringListElement* GetNosicHlavicka();
    bool GetKonec() const;
    // 32000 at the end, else the row's ODD as an integer (0 when it is none).
    std::int32_t GetCisloOddeleni();
    // The current row's value of standard item 0 to 118; '' when the file has no such column.
    void HodnotaPolozky(int polozka, std::string& hodnota);
    std::string HodnotaPolozky(int polozka);
    // Column index of a standard item, -1 when the file has no such column.
    int IndexPolozky(int polozka) const;

    void NactiDalsiRadek();
    void NactiBlok();
    void CtiZnak();
    void CtiRadek(std::string& text);
    // CtiRadek without keeping the text.
    void PreskocRadek();
    // Repositions to a byte offset taken from SeekRadku (-1: the end of the file): the next
    // NactiDalsiRadek reads the row that begins there, and rows are counted from 0 again.
    void PresunNa(std::int64_t offset);

    const std::string& Soubor() const { return soubor_; }

    static void Publish(TPublisher<TPrenasecZeStandarduData>& p);

private:
    void CtiHlavicku();
    std::int64_t Pozice() const { return zacatekBloku_ + indexBloku_; }
    void Varuj(const std::string& co);

    std::string soubor_;
    std::unique_ptr<std::ifstream> file_;
    std::int64_t velikost_ = 0;
    std::int32_t nosic_ = 0;
    char znak_ = ' ';
    // The last CtiZnak went past the end of the file.
    bool zaKoncem_ = false;
    std::int64_t zacatekBloku_ = 0;
    std::int64_t indexBloku_ = 0;
    std::int64_t delkaBloku_ = 0;
    std::vector<char> blok_;
    std::array<int, PocetPolozek> polozky_{};
};

// Names of the standard items by number.
const std::array<const char*, TPrenasecZeStandarduData::PocetPolozek>& PolozkyStandardu();

// Code-list file: line 1 the code list's name, line 2 the column count, the column names, a
// line whose first character is the separator, the row count, then the rows. A count that is
// no integer raises rtl::EConvertError out of the constructor, one the rest of the file cannot
// hold (as for the data files) rtl::Exception. A row of the wrong length shows
// "Chybná délka řádku \"<last value>\"" and reading goes on; a file that ends before the
// announced rows leaves one line in the warning log and empty values.
class TPrenasecZeStandarduCiselnik : public Derive<TPrenasecZeStandarduCiselnik, TOwnerEntity> {
public:
    explicit TPrenasecZeStandarduCiselnik(const std::string& soubor);
    explicit TPrenasecZeStandarduCiselnik(TEnvelopeTag t) : Derive(t) {}
    ~TPrenasecZeStandarduCiselnik() override;

    std::string JmenoCiselniku;
    std::string OddelovacPropert;
    std::int32_t PocetHodnotHlavicky = 0;
    std::int32_t PocetDatovychRadku = 0;
    std::int32_t CisloNactenehoRadku = 0;
    std::string CtenyStr;
    char CtenyChar = ' ';

    TStringListElement* GetNosicHlavicka();
    bool GetKonec() const { return CisloNactenehoRadku > PocetDatovychRadku; }
    void NactiDalsiRadek();

    static void Publish(TPublisher<TPrenasecZeStandarduCiselnik>& p);

private:
    bool CtiZnak();
    std::string CtiRadek();

    std::string soubor_;
    std::unique_ptr<std::ifstream> file_;
    std::int32_t nosic_ = 0;
    bool konecHlasen_ = false;
};

// Asks for the directory of the standard files, starting at "IS_KARN" of the section
// "DATABASE" of qdl.ini (the chooser's fallback when that directory is gone), and records a
// confirmed choice there. Result: the directory, or "NicSeNevybralo" when cancelled.
void VyberAdresarStandardu(std::string& adresar);
