/*
 * Reads the text files of the forest data standard row by row and lets the user choose their
 * directory. Each of the two readers takes its header in the constructor, keeps the columns in a
 * carrier element and overwrites their values with each NactiDalsiRadek, so only one row is held
 * at a time. The data-file reader works on blocks and tracks its byte position, which allows jumps
 * to a stored offset; the code-list reader goes straight through its stream. Counts found in a
 * header are checked against the size of the file before they are used. A file that cannot be
 * opened gives a reader that is at its end from the start.
 */
#include "data_sources/standard_files.h"

#include "data_sources/standard_import.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "data_sources/source_list.h"
#include "framework/values/type_elements.h"
#include "framework/world/messages.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/rtl/code_page.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

namespace fs = std::filesystem;

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

// Windows code page 1250 is the encoding of the files. Values are split as bytes first and decoded
// afterwards.
std::string Z1250(const std::string& bytes) { return rtl::DecodeText(1250, bytes); }

// Returns null for a missing path, for one that is not a regular file and for a failed opening.
// Binary mode keeps CR LF as two bytes, so positions in the stream agree with the offsets kept in
// the lists.
std::unique_ptr<std::ifstream> OtevriSoubor(const std::string& soubor) {
    const auto cesta = os::FindExisting(soubor);
    if (!cesta || !fs::is_regular_file(*cesta)) return nullptr;
    auto f = std::make_unique<std::ifstream>(*cesta, std::ios::binary);
    if (!*f) return nullptr;
    return f;
}

// The carrier is looked up by its reference number and made only when the number leads to no such
// element. A new one is put into the owner, and its number is written back to id for the next
// call.
TStringListElement* Nosic(TOwnerEntity& owner, std::int32_t& id) {
    if (auto* n = As<TStringListElement>(ObjectOfReferenceNumber(id))) return n;
    auto* n = new TStringListElement();
    n->SetName("NosicHlavicka");
    owner.SetNextElement(n);
    id = ReferenceNumberOf(n);
    return n;
}

void PridejSloupec(TStringListElement* nosic, const std::string& jmeno) {
    // Names are stored in upper case so that they can be compared with the item table. Columns are
    // added in file order, which makes the position in the carrier equal to the column index used
    // when values are set.
    nosic->AddNameValue(rtl::UpperCase(jmeno), "");
}

// A count read from the file, against the most the file and the format allow.
void OverPocetZeSouboru(const std::string& soubor, std::int64_t radek, const std::string& co, std::int64_t pocet, std::int64_t nejvys) {
    // Only the upper limit is tested. A negative count passes: a loop over columns then does not
    // run, and a negative row count puts the reader at its end.
    if (pocet <= nejvys) return;
    // The limit itself can come out negative when the position is already past the end, so the
    // message shows at least 0.
    throw rtl::Exception("Soubor \"" + soubor + "\", řádek " + std::to_string(radek) + ": " + co + " " +
                         std::to_string(pocet) + " se do souboru nevejde (nejvýš " + std::to_string(std::max<std::int64_t>(nejvys, 0)) + ")");
}

}  // namespace

const std::array<const char*, TPrenasecZeStandarduData::PocetPolozek>& PolozkyStandardu() {
    // The place in this table is the item number used elsewhere: 7 is ODD, 8 DIL, 9 POR, 22 PSK,
    // 37 ETAZ, 62 DR_ZKR, 82 BZL and 87 JP. Inserting or moving a name would shift the numbers
    // after it, so the order must stay.
    static const std::array<const char*, TPrenasecZeStandarduData::PocetPolozek> polozky = {
        "LHC_KOD",    "LHC_NAZ",    "LHP_OD",     "LHP_DO",    "ETAT_TV",    "ETAT_TO",    "ETAT",
        "ODD",        "DIL",        "POR",        "SDR_POR",   "MAJ_KOD",    "MAJ_NAZ",    "MAJ_DRUH",
        "ORG_UROVEN", "KATEGORIE",  "KAT_SPEC",   "PAS_OHR",   "LES_OBL",    "ZVL_STATUT", "OLH",
        "POR_TEXT",   "PSK",        "PSK_P0",     "PSK_V",     "PSK_P",      "KVAL_P",     "KU_KOD",
        "KU_NAZ",     "LES_URAD",   "SLT",        "LT",        "TER_TYP",    "PRIB_VZD",   "HOSP_ZP",
        "DAN",        "PSK_TEXT",   "ETAZ",       "ETAZ_PS",   "ETAZ_PP",    "HS",         "OBMYTI",
        "OBN_DOBA",   "POC_OBNOVY", "MZD",        "VEK",       "ZAKM",       "M_Z_ZASOBY", "HOSP_TV",
        "PRO_P",      "PRO_NAL",    "PRO_POC",    "TV_P",      "TV_NAL",     "TV_POC",     "TO_P",
        "TO_NAL",     "TO_DUVOD",   "ZAL_DRUH",   "ZAL_P",     "ZAL_DR",     "ZAL_DR_P",   "DR_ZKR",
        "DR_KOD",     "DR_PUVOD",   "ZAST",       "VYSKA",     "TLOUSTKA",   "BON_A",      "BON_R",
        "GEN_KLAS",   "VYB_STR",    "DR_ZAS_HA",  "DR_ZAS_CEL", "DR_KVAL",   "IMISE",      "HMOT",
        "DR_TV",      "DR_TO",      "POSKOZ_D",   "POSKOZ_R",  "PROC_SOUS",  "BZL",        "BZL_P0",
        "BZL_V",      "BZL_P",      "BZL_VYUZ",   "JP",        "JP_PUPFL",   "JP_P0",      "JP_V",
        "JP_P",       "DRUH_POZ",   "JP_VYUZ",    "JP_DRUH",   "BZL_DRUH",   "DR_TVYB",    "TO_ZPUSOB",
        "TVYB_P",     "TVYB_NAL",   "ETAT_TVYB",  "LHP_Z_OD",  "LHP_Z_DO",   "LHP_Z_TAX",  "LHP_TAX",
        "TEZ_PROC",   "NOR_PAS",    "LHC_PN_PRO", "LHC_IND",   "LHC_MAX",    "KAT_PAR_KOD", "PROC_HS",
        "LHC_LIC",    "LHP_Z_LIC",  "M_TEZ_PROC", "ODVOZ_TEZ", "OLH_LIC",    "MVYCH_DO40", "DR_ZAS_TAB",
    };
    return polozky;
}

// ---- data files ----

TPrenasecZeStandarduData::TPrenasecZeStandarduData(const std::string& soubor) : soubor_(soubor) {
    // -1 marks an item for which the file has no column.
    polozky_.fill(-1);
    GetNosicHlavicka();
    file_ = OtevriSoubor(soubor);
    if (!file_) {
        PocetHodnotHlavicky = 0;
        // A row count of -1 lies below any number of rows read, so GetKonec is true at once and
        // callers need no separate test for a missing file.
        PocetDatovychRadku = -1;
        return;
    }
    // The size must be known before the header is read, because both the count limits and the end
    // test use it.
    file_->seekg(0, std::ios::end);
    velikost_ = static_cast<std::int64_t>(file_->tellg());
    file_->seekg(0);
    blok_.resize(VelikostBloku);
    NactiBlok();
    CtiHlavicku();
}

TPrenasecZeStandarduData::~TPrenasecZeStandarduData() = default;

TStringListElement* TPrenasecZeStandarduData::GetNosicHlavicka() { return Nosic(*this, nosic_); }

// Header lines in order: value separator, separator inside multiple values, number of columns, the
// column names, number of rows. Afterwards the position is the start of the first data row, which
// the first NactiDalsiRadek records as its offset.
void TPrenasecZeStandarduData::CtiHlavicku() {
    std::string radek;
    CtiRadek(radek);
    OddelovacPropert = Z1250(radek.substr(0, 1));
    CtiRadek(radek);
    OddelovacMeziNasobnymiHodnotami = Z1250(radek.substr(0, 1));
    CtiRadek(radek);
    PocetHodnotHlavicky = RetezecNaCele(radek);
    // Each column name takes a line of its own (at least its CR LF), and each row a byte.
    OverPocetZeSouboru(soubor_, 3, "počet sloupců", PocetHodnotHlavicky, std::min<std::int64_t>(MaxSloupcu, (velikost_ - Pozice()) / 2));
    auto* nosic = GetNosicHlavicka();
    for (int i = 0; i < PocetHodnotHlavicky; ++i) {
        CtiRadek(radek);
        PridejSloupec(nosic, Z1250(radek));
    }
    CtiRadek(radek);
    PocetDatovychRadku = RetezecNaCele(radek);
    OverPocetZeSouboru(soubor_, 4 + PocetHodnotHlavicky, "počet řádků", PocetDatovychRadku, velikost_ - Pozice() + 1);
    const auto& jmena = PolozkyStandardu();
    for (int p = 0; p < PocetPolozek; ++p)
        for (int c = 0; c < nosic->GetCount(); ++c)
            if (nosic->GetItemUpperName(c) == jmena[p]) {
                // Keeps the first column of that name; a later one with the same name is still
                // read into the carrier but is not reached by item number.
                polozky_[p] = c;
                break;
            }
}

void TPrenasecZeStandarduData::NactiBlok() {
    if (!file_) return;
    // A read that met the end of the file leaves the stream in a failed state, in which tellg
    // would return -1, so the state is cleared first.
    file_->clear();
    zacatekBloku_ = static_cast<std::int64_t>(file_->tellg());
    // If the position still cannot be told, the block counts as starting at the end of the file.
    if (zacatekBloku_ < 0) zacatekBloku_ = velikost_;
    indexBloku_ = 0;
    file_->read(blok_.data(), VelikostBloku);
    // A block shorter than VelikostBloku means the file has been read out; CtiZnak asks for
    // another block only after a full one.
    delkaBloku_ = file_->gcount();
}

void TPrenasecZeStandarduData::CtiZnak() {
    zaKoncem_ = false;
    if (indexBloku_ >= delkaBloku_) {
        if (delkaBloku_ == VelikostBloku) NactiBlok();
        // Tested again because the new block may be empty, as when the file length is an exact
        // multiple of the block size. The index then still moves on, which carries the position
        // beyond the file size, and that is what GetKonec looks for.
        if (indexBloku_ >= delkaBloku_) {
            // Past the end of the file every character reads as a blank.
            ++indexBloku_;
            znak_ = ' ';
            zaKoncem_ = true;
            return;
        }
    }
    znak_ = blok_[static_cast<std::size_t>(indexBloku_++)];
}

bool TPrenasecZeStandarduData::GetKonec() const {
    // The row count goes first and holds in both modes; konecJenDleRadku only switches off the
    // test of the position.
    if (CisloNactenehoRadku > PocetDatovychRadku) return true;
    if (konecJenDleRadku) return false;
    // Equality is not yet the end. In a file of 500 bytes the position is 500 once the last byte
    // has been taken and that row is still valid; only a further read makes it 501.
    return Pozice() > velikost_;
}

void TPrenasecZeStandarduData::CtiRadek(std::string& text) {
    text.clear();
    if (GetKonec()) return;
    for (;;) {
        CtiZnak();
        // The end of the file ends the line also while the end is judged by the row count.
        if (zaKoncem_ || GetKonec()) return;
        // Only CR LF ends the line. A CR followed by something else is dropped together with that
        // character, while an LF on its own stays in the text. PreskocRadek must pair the
        // characters in the same way.
        if (znak_ == CR) {
            CtiZnak();
            if (znak_ == LF) return;
            if (GetKonec()) return;
            continue;
        }
        text += znak_;
    }
}

// Finds the same line end as CtiRadek without building the text, searching the block with memchr
// instead of going character by character.
void TPrenasecZeStandarduData::PreskocRadek() {
    if (GetKonec()) return;
    for (;;) {
        // Inside the block and the file the row count alone can end the line, and it does not
        // change here: the characters up to the next CR are passed over at once.
        std::int64_t mez = delkaBloku_;
        // mez is the index up to which the block may be searched; when the end is judged by
        // position it must not go beyond the file size.
        if (!konecJenDleRadku) mez = std::min(mez, velikost_ - zacatekBloku_);
        if (indexBloku_ < mez) {
            const char* zacatek = blok_.data() + indexBloku_;
            const auto* cr = static_cast<const char*>(std::memchr(zacatek, CR, static_cast<std::size_t>(mez - indexBloku_)));
            // Without a CR the rest of the block is passed over at once. The next round finds no
            // characters left and lets CtiZnak load the following block.
            if (!cr) {
                indexBloku_ = mez;
                znak_ = blok_[static_cast<std::size_t>(mez - 1)];
                zaKoncem_ = false;
                continue;
            }
            // With CR at index 14 and LF at 15, the index becomes 15 here and 16 after the LF is
            // taken, which is where the next row starts.
            indexBloku_ = cr - blok_.data() + 1;
            zaKoncem_ = false;
            if (indexBloku_ < mez) {
                // The character after the CR is taken with it.
                znak_ = blok_[static_cast<std::size_t>(indexBloku_++)];
                if (znak_ == LF) return;
                continue;
            }
            // The CR was the last byte that could be searched, so its partner is fetched by
            // CtiZnak below, possibly from the next block.
            znak_ = CR;
        } else {
            CtiZnak();
            if (zaKoncem_ || GetKonec()) return;
            if (znak_ != CR) continue;
        }
        CtiZnak();
        if (znak_ == LF) return;
        if (GetKonec()) return;
    }
}

void TPrenasecZeStandarduData::Varuj(const std::string& co) {
    // The number is that of the data row counted since opening or since the last PresunNa, not the
    // line number in the file.
    WarningLog().Add(TWarning{8, "Soubor \"" + soubor_ + "\", řádek " + std::to_string(CisloNactenehoRadku) + ": " + co});
}

void TPrenasecZeStandarduData::NactiDalsiRadek() {
    // Recorded before anything is read, so it is the offset of the row's first byte, the one that
    // PresunNa later accepts.
    SeekRadku = static_cast<std::int32_t>(Pozice());
    // Counted before the end test: with 3 rows announced, the fourth call makes the count 4, and 4
    // > 3 ends the data.
    ++CisloNactenehoRadku;
    if (GetKonec()) return;
    auto* nosic = GetNosicHlavicka();
    const char oddelovac = OddelovacPropert.empty() ? '\0' : OddelovacPropert[0];
    // Separates a plain end of the file, where no character was left, from a row that breaks off
    // in the middle; only the latter gets a warning.
    bool nactenoNeco = false;
    for (int c = 0; c < PocetHodnotHlavicky; ++c) {
        const bool posledni = c == PocetHodnotHlavicky - 1;
        std::string hodnota;
        bool oriznuto = false;
        for (;;) {
            CtiZnak();
            if (zaKoncem_) break;
            nactenoNeco = true;
            // Only the last column may be ended by CR. In the earlier ones CR and LF are left out
            // and reading goes on, so a value broken over two lines comes out as one.
            if (znak_ == oddelovac || (posledni && znak_ == CR)) break;
            if (znak_ == CR || znak_ == LF) continue;
            if (static_cast<int>(hodnota.size()) < MaxDelkaHodnoty)
                hodnota += znak_;
            else
                oriznuto = true;  // the rest up to the value's end is dropped
        }
        if (oriznuto) Varuj("hodnota sloupce " + nosic->GetItemName(c) + " je delší než 2000 znaků, zbytek se vynechává");
        CtenyStr = Z1250(hodnota);
        nosic->SetValue(c, CtenyStr);
        // The file ended inside this row. Before the last column the row is incomplete, and the
        // position stays past the end, so GetKonec reports true. In the last column the step past
        // the end is taken back: at a size of 500 the position returns from 501 to 500, the row
        // counts, and the next call meets the end.
        if (zaKoncem_) {
            if (!posledni || !nactenoNeco) {
                if (nactenoNeco) Varuj("řádek končí s koncem souboru neúplný, nepoužije se");
                return;  // past the end: Konec
            }
            // The file ends the last value: the row is whole and counts.
            --indexBloku_;
        }
        // The first column named ODD, as the header found it.
        if (cistJenPoODD && c == polozky_[7]) {
            // The rest of the line is skipped unsplit, so columns after ODD do not belong to the
            // current row in this mode.
            PreskocRadek();
            return;
        }
        // Takes the LF after the CR that ended the last value, so that the next row starts at its
        // own first byte.
        if (znak_ == CR && !zaKoncem_) CtiZnak();
    }
}

std::int32_t TPrenasecZeStandarduData::GetCisloOddeleni() {
    // The carrier still holds the values of the last row at this point, so the end must be tested
    // before the column is read.
    if (GetKonec()) return KonecOddeleni;
    // Read in place: the merge of the files asks for it several times a row.
    const int index = IndexPolozky(7);
    TStringElement* sloupec = index < 0 ? nullptr : GetNosicHlavicka()->ItemAt(index);
    if (!sloupec) return 0;
    const std::string& hodnota = sloupec->Text();
    std::int32_t odd = 0;
    // Plain digits, as nearly every row has them, need not go through the general conversion.
    if (standard_import::JenCislice(hodnota, odd)) return odd;
    // A value that is not a number gives 0, the same as a file without the ODD column.
    return rtl::TryStrToInt(hodnota, odd) ? odd : 0;
}

int TPrenasecZeStandarduData::IndexPolozky(int polozka) const {
    // An item number outside the table and an item without a column both give -1.
    return polozka >= 0 && polozka < PocetPolozek ? polozky_[polozka] : -1;
}

void TPrenasecZeStandarduData::HodnotaPolozky(int polozka, std::string& hodnota) {
    const int index = IndexPolozky(polozka);
    // A missing column reads as empty text, so callers cannot tell it from an empty value.
    hodnota = index < 0 ? std::string() : GetNosicHlavicka()->GetValue(index);
}

std::string TPrenasecZeStandarduData::HodnotaPolozky(int polozka) {
    std::string hodnota;
    HodnotaPolozky(polozka, hodnota);
    return hodnota;
}

void TPrenasecZeStandarduData::PresunNa(std::int64_t offset) {
    if (!file_) return;
    // An offset inside the block held needs no read: the stream already stands after the block,
    // where the next block begins.
    if (offset >= zacatekBloku_ && offset < zacatekBloku_ + delkaBloku_ && offset <= velikost_) {
        // The row count starts again from 0 after a jump, so the position, not the count, ends the
        // reading: after a jump to row 40 of 100 only 61 rows remain. A scan judged by the row
        // count must therefore begin at the first row.
        indexBloku_ = offset - zacatekBloku_;
        CisloNactenehoRadku = 0;
        return;
    }
    // The state is cleared first because seekg does not work on a stream left failed by an earlier
    // read. An offset outside the file leads to its end, where the next NactiDalsiRadek finds no
    // character and the reader is at its end.
    file_->clear();
    if (offset < 0 || offset > velikost_)
        file_->seekg(0, std::ios::end);
    else
        file_->seekg(offset);
    NactiBlok();
    CisloNactenehoRadku = 0;
}

void TPrenasecZeStandarduData::Publish(TPublisher<TPrenasecZeStandarduData>& p) {
    // The properties marked Stored(false) come from getters that work them out from the reader's
    // current state; the others are plain fields.
    p.Prop("konecJenDleRadku", &TPrenasecZeStandarduData::konecJenDleRadku);
    p.Prop("cistJenPoODD", &TPrenasecZeStandarduData::cistJenPoODD);
    p.Prop("OddelovacPropert", &TPrenasecZeStandarduData::OddelovacPropert);
    p.Prop("OddelovacMeziNasobnymiHodnotami", &TPrenasecZeStandarduData::OddelovacMeziNasobnymiHodnotami);
    p.Prop("PocetHodnotHlavicky", &TPrenasecZeStandarduData::PocetHodnotHlavicky);
    p.Prop("PocetDatovychRadku", &TPrenasecZeStandarduData::PocetDatovychRadku);
    p.Prop("CisloNactenehoRadku", &TPrenasecZeStandarduData::CisloNactenehoRadku);
    p.Prop("NosicHlavicka", &TPrenasecZeStandarduData::GetNosicHlavicka).Stored(false);
    p.Prop("CtenyStr", &TPrenasecZeStandarduData::CtenyStr);
    p.Prop("SeekRadku", &TPrenasecZeStandarduData::SeekRadku);
    p.Prop("Konec", &TPrenasecZeStandarduData::GetKonec).Stored(false);
    p.Prop("CisloOddeleni", &TPrenasecZeStandarduData::GetCisloOddeleni).Stored(false);
}

// ---- code-list files ----

TPrenasecZeStandarduCiselnik::TPrenasecZeStandarduCiselnik(const std::string& soubor) : soubor_(soubor) {
    GetNosicHlavicka();
    file_ = OtevriSoubor(soubor);
    // An empty file is treated like a missing one, so the header is not read from it.
    if (!file_ || file_->peek() == std::char_traits<char>::eof()) {
        PocetHodnotHlavicky = 0;
        PocetDatovychRadku = -1;
        return;
    }
    file_->seekg(0, std::ios::end);
    const std::int64_t velikost = static_cast<std::int64_t>(file_->tellg());
    file_->seekg(0);
    // Bytes left after the current position. When tellg fails and returns -1, the result is 0,
    // which lets the count checks refuse any larger number.
    auto zbyva = [&] {
        const std::int64_t kde = static_cast<std::int64_t>(file_->tellg());
        return velikost - (kde < 0 ? velikost : kde);
    };
    // The header order differs from the data files: name of the list, number of columns, column
    // names, separator, number of rows.
    CtenyStr = Z1250(CtiRadek());
    JmenoCiselniku = CtenyStr;
    PocetHodnotHlavicky = rtl::StrToInt(CtiRadek());
    // Each column name takes a line of its own, and each row a byte.
    OverPocetZeSouboru(soubor_, 2, "počet sloupců", PocetHodnotHlavicky,
              std::min<std::int64_t>(TPrenasecZeStandarduData::MaxSloupcu, zbyva()));
    auto* nosic = GetNosicHlavicka();
    for (int i = 0; i < PocetHodnotHlavicky; ++i) PridejSloupec(nosic, Z1250(CtiRadek()));
    OddelovacPropert = Z1250(CtiRadek().substr(0, 1));
    PocetDatovychRadku = rtl::StrToInt(CtiRadek());
    OverPocetZeSouboru(soubor_, 4 + std::max(PocetHodnotHlavicky, 0), "počet řádků", PocetDatovychRadku, zbyva() + 1);
}

TPrenasecZeStandarduCiselnik::~TPrenasecZeStandarduCiselnik() = default;

TStringListElement* TPrenasecZeStandarduCiselnik::GetNosicHlavicka() { return Nosic(*this, nosic_); }

bool TPrenasecZeStandarduCiselnik::CtiZnak() {
    const int z = file_ ? file_->get() : std::char_traits<char>::eof();
    // At the end of the file CtenyChar keeps the character read last, so callers must go by the
    // result and not by the character.
    if (z == std::char_traits<char>::eof()) return false;
    CtenyChar = static_cast<char>(z);
    return true;
}

std::string TPrenasecZeStandarduCiselnik::CtiRadek() {
    std::string radek;
    while (CtiZnak() && CtenyChar != LF) radek += CtenyChar;
    // Lines end at LF; one CR before it is removed, so lines with and without CR read the same.
    if (!radek.empty() && radek.back() == CR) radek.pop_back();
    return radek;
}

// A row is split into exactly as many values as the header has columns, and the character that
// ended the last one shows whether the row had the right length.
void TPrenasecZeStandarduCiselnik::NactiDalsiRadek() {
    ++CisloNactenehoRadku;
    if (GetKonec()) return;
    auto* nosic = GetNosicHlavicka();
    const char oddelovac = OddelovacPropert.empty() ? '\0' : OddelovacPropert[0];
    bool konecSouboru = false;
    for (int c = 0; c < PocetHodnotHlavicky; ++c) {
        std::string hodnota;
        for (;;) {
            if (!CtiZnak()) {
                konecSouboru = true;
                // Set to LF so that an earlier separator or CR is not taken for the end of this
                // value. Columns still to come also find the end and are set to empty.
                CtenyChar = LF;
                break;
            }
            // Here CR ends a value in any column, unlike in the data files, where only the last
            // column does.
            if (CtenyChar == oddelovac || CtenyChar == CR) break;
            hodnota += CtenyChar;
        }
        CtenyStr = Z1250(hodnota);
        nosic->SetValue(c, CtenyStr);
        // Takes the character after CR, which is LF in a regular line; when the file ends right
        // after the CR, that counts as a proper line end too.
        if (CtenyChar == CR && !CtiZnak()) CtenyChar = LF;
    }
    if (konecSouboru) {
        // The warning is given once per reader, although each further row up to the announced
        // count meets the end again.
        if (!konecHlasen_)
            WarningLog().Add(TWarning{8, "Soubor \"" + soubor_ + "\" končí před ohlášeným počtem řádků (" +
                                 std::to_string(PocetDatovychRadku) + ")."});
        konecHlasen_ = true;
        return;
    }
    // With two columns, "A;B" and CR LF ends at LF and passes. In "A;B;C" the second value is
    // ended by the separator, CtenyChar is not LF, and the message appears.
    if (CtenyChar != LF) ui::ShowMessage("Chybná délka řádku \"" + CtenyStr + "\"");
}

void TPrenasecZeStandarduCiselnik::Publish(TPublisher<TPrenasecZeStandarduCiselnik>& p) {
    p.Prop("JmenoCiselniku", &TPrenasecZeStandarduCiselnik::JmenoCiselniku);
    p.Prop("OddelovacPropert", &TPrenasecZeStandarduCiselnik::OddelovacPropert);
    p.Prop("PocetHodnotHlavicky", &TPrenasecZeStandarduCiselnik::PocetHodnotHlavicky);
    p.Prop("PocetDatovychRadku", &TPrenasecZeStandarduCiselnik::PocetDatovychRadku);
    p.Prop("CisloNactenehoRadku", &TPrenasecZeStandarduCiselnik::CisloNactenehoRadku);
    p.Prop("NosicHlavicka", &TPrenasecZeStandarduCiselnik::GetNosicHlavicka).Stored(false);
    p.Prop("CtenyStr", &TPrenasecZeStandarduCiselnik::CtenyStr);
    p.Prop("CtenyChar", &TPrenasecZeStandarduCiselnik::CtenyChar);
    p.Prop("Konec", &TPrenasecZeStandarduCiselnik::GetKonec).Stored(false);
}

// ---- the directory of the standard files ----

void VyberAdresarStandardu(std::string& adresar) {
    os::TIniFile ini(os::ApplicationDir() + "qdl.ini");
    TDotazNaAdresar dotaz;
    dotaz.start = PocatecniAdresar(ini.ReadString("DATABASE", "IS_KARN", "C:\\"));
    dotaz.caption = "Vyhledej adresář IS karn .";
    dotaz.maska = "*.FST";
    const std::string vysledek = ZeptejSeNaAdresar(dotaz);
    // Picking nothing and picking an alias both hand NicSeNevybralo to the caller and leave the
    // remembered directory unchanged.
    if (vysledek == NicSeNevybralo || vysledek == VyberAlias) {
        adresar = NicSeNevybralo;
        return;
    }
    adresar = vysledek;
    // Written only after a real choice, so that the next selection starts there.
    ini.WriteString("DATABASE", "IS_KARN", adresar);
}
