/*
 * Serves the current record's fields from either a dBASE table or a fixed-width text file; a set
 * tabulka_ sends each call to the table. For text, Otevri opens the files and calls Next, which
 * decodes one line into radek_, from which Pole cuts its fields. Next also compares the record's
 * key with klicPopisu_ and reads a further description block when it differs. Descriptions are
 * therefore matched by order alone, and both files have to advance from their starts together.
 */
#include "data_sources/old_lhp160_reader.h"

#include <filesystem>

#include "framework/registry/class_registry.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/rtl/code_page.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

namespace {

// The fields adjoin without gaps: D7 at 14 with width 3 ends just before D8 at 17. Changing one
// width shifts the position of every later field.
struct TPoleZaznamu {
    int pozice;  // first character, from 1
    int sirka;
};

// Fields D1 .. D65 of the 160-character record.
constexpr TPoleZaznamu kPole[TUnivStareLHP::kPocetPoli] = {
    {1, 5},    {6, 1},    {7, 2},    {9, 2},    {11, 1},   {12, 2},   {14, 3},   {17, 1},   {18, 2},   {20, 3},
    {23, 2},   {25, 2},   {27, 1},   {28, 1},   {29, 5},   {34, 3},   {37, 4},   {41, 3},   {44, 3},   {47, 5},
    {52, 3},   {55, 2},   {57, 3},   {60, 3},   {63, 4},   {67, 2},   {69, 2},   {71, 2},   {73, 1},   {74, 4},
    {78, 3},   {81, 5},   {86, 2},   {88, 2},   {90, 2},   {92, 2},   {94, 1},   {95, 2},   {97, 4},   {101, 5},
    {106, 3},  {109, 4},  {113, 2},  {115, 4},  {119, 2},  {121, 1},  {122, 4},  {126, 2},  {128, 1},  {129, 4},
    {133, 2},  {135, 1},  {136, 4},  {140, 2},  {142, 1},  {143, 4},  {147, 2},  {149, 2},  {151, 1},  {152, 2},
    {154, 1},  {155, 1},  {156, 2},  {158, 2},  {160, 1},
};

constexpr std::size_t kDelkaRadkuPopisu = 89;  // the length byte and 88 bytes
constexpr std::size_t kDelkaPopisu = TUnivStareLHP::kRadkuPopisu * kDelkaRadkuPopisu;

bool JeDbf(const std::string& jmeno) { return rtl::UpperCase(jmeno).find(".DBF") != std::string::npos; }

// The description file's name: the file name up to its first ".", the two characters after
// it and ".tlh", in the text file's folder (a "." in a folder name does not count).
std::string JmenoPopisu(const std::string& jmeno) {
    // The length of the folder part, so the search for "." begins at the file name. For
    // "C:\a.b\1234.01V" it is 7, and the "." found is at index 11, not the one at 4.
    const std::size_t zacatek = jmeno.size() - JmenoBezAdresare(jmeno).size();
    const std::size_t tecka = jmeno.find('.', zacatek);
    if (tecka == std::string::npos) return jmeno + ".tlh";
    return jmeno.substr(0, tecka) + rtl::Copy(jmeno.substr(tecka + 1), 1, 2) + ".tlh";
}

// An open input stream on the existing file the stored path names, or nil.
std::unique_ptr<std::ifstream> OtevriSoubor(const std::string& jmeno) {
    const auto cesta = os::FindExisting(jmeno);
    if (!cesta || !std::filesystem::is_regular_file(*cesta)) return nullptr;
    // Binary mode keeps the bytes as stored: the description blocks have a fixed size, which a
    // line-end translation would upset.
    auto soubor = std::make_unique<std::ifstream>(*cesta, std::ios::binary);
    if (!soubor->is_open()) return nullptr;
    return soubor;
}

// Thrown inside Next to stop at the step that failed; the step's marker is in the message.
struct TChybaKroku {};

// A record has 160 characters; a line far longer is no record, and is not read into memory.
constexpr std::size_t kNejdelsiRadek = 4096;

// A type of its own, so that Next can end the reading and pass it on, while its other failures
// become a message.
struct TPrilisDlouhyRadek : rtl::Exception {
    using rtl::Exception::Exception;
};

// The next line without its LF (and a CR before it).
void CtiRadek(std::istream& in, std::string& bajty, const std::string& soubor, std::int32_t cislo) {
    bajty.clear();
    // Reading through the buffer leaves the stream's state untouched, so the end has to be
    // recorded by hand below.
    std::streambuf* buf = in.rdbuf();
    for (;;) {
        const int z = buf->sbumpc();
        if (z == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            break;
        }
        if (z == '\n') break;
        // Tested before the byte is added: 4096 bytes, a CR included, still pass, and one more
        // that is not LF throws.
        if (bajty.size() == kNejdelsiRadek)
            throw TPrilisDlouhyRadek("Soubor LHP160 \"" + soubor + "\", řádek " + std::to_string(cislo) +
                                     ": řádek je delší než " + std::to_string(kNejdelsiRadek) + " znaků");
        bajty += static_cast<char>(z);
    }
    if (!bajty.empty() && bajty.back() == '\r') bajty.pop_back();
}

}  // namespace

TUnivStareLHP::TUnivStareLHP() = default;
TUnivStareLHP::TUnivStareLHP(TEnvelopeTag t) : Derive(t) {}
TUnivStareLHP::~TUnivStareLHP() = default;

void TUnivStareLHP::Publish(TPublisher<TUnivStareLHP>& p) {
    p.Prop("JmenoSouboru", &TUnivStareLHP::JmenoSouboru);
    // The fields are published as computed properties of the current record; the empty setter
    // ignores writes.
    for (int i = 1; i <= kPocetPoli; ++i)
        p.Prop("D" + rtl::IntToStr(i), [i](TUnivStareLHP& r) { return r.Pole(i); },
               [](TUnivStareLHP&, const std::string&) {});
}

void TUnivStareLHP::Otevri() {
    tabulka_.reset();
    if (JeDbf(JmenoSouboru)) {
        const std::filesystem::path cesta = os::ResolvePath(JmenoSouboru);
        auto tabulka = std::make_unique<db::TTable>();
        tabulka->DatabaseName = cesta.parent_path().string();
        tabulka->TableName = cesta.filename().string();
        tabulka->TableType = db::ttDBase;
        tabulka->Open();
        // Taken over only after Open succeeded, so an exception there leaves no half-opened table
        // behind.
        tabulka_ = std::move(tabulka);
        return;
    }
    // The description of an earlier source has to go here, since OtevriPopis runs only when the
    // new source has such a file.
    Zavri();
    jmenoPopisu_ = JmenoPopisu(JmenoSouboru);
    if (os::FileExists(jmenoPopisu_)) OtevriPopis();
    klicPopisu_ = -1;
    OtevriText();
    if (!text_) ui::ShowMessage("Nemohu otevřít soubor LHP160 \"" + JmenoSouboru + "\"");
    Next();
}

void TUnivStareLHP::OtevriText() {
    text_ = OtevriSoubor(JmenoSouboru);
    radek_.clear();
    cisloRadku_ = 0;
    konec_ = !text_;
}

void TUnivStareLHP::OtevriPopis() {
    popis_ = OtevriSoubor(jmenoPopisu_);
    radkyPopisu_ = {};
    if (!popis_) ui::ShowMessage("Nemohu otevřít textový soubor \"" + jmenoPopisu_ + "\"");
}

void TUnivStareLHP::Prvni() {
    if (tabulka_) {
        tabulka_->First();
        return;
    }
    // Forgetting the key makes the first record load the first description of the reopened file.
    klicPopisu_ = -1;
    // A file that never opened was reported by Otevri; it stays at its end.
    if (!text_) return;
    OtevriText();
    if (!text_) throw rtl::Exception("Nemohu otevřít soubor LHP160 \"" + JmenoSouboru + "\"");
    if (popis_) {
        OtevriPopis();
        if (!popis_) throw rtl::Exception("Nemohu otevřít textový soubor \"" + jmenoPopisu_ + "\"");
    }
    Next();
}

void TUnivStareLHP::Next() {
    // Holds the marker of the step last begun, which the message at the bottom shows.
    const char* krok = "0";
    try {
        if (tabulka_) {
            krok = "2";
            tabulka_->Next();
            return;
        }
        krok = "4";
        if (!text_) throw TChybaKroku{};
        // Looking ahead finds the end without touching radek_, so the last record stays readable.
        // An LF closing the last line brings no extra empty record.
        if (text_->peek() == std::char_traits<char>::eof()) {
            konec_ = true;
        } else {
            konec_ = false;
            krok = "8";
            std::string bajty;
            CtiRadek(*text_, bajty, JmenoSouboru, ++cisloRadku_);
            radek_ = rtl::DecodeText(rtl::kCodePage1250, bajty);
        }
        if (!popis_) return;
        krok = "10";
        const std::int32_t klic = KlicPopisu();
        if (klic != klicPopisu_) {
            CtiPopis();
            krok = "13";
            // Set even when CtiPopis could only show its message, so the records of the same key
            // do not try again.
            klicPopisu_ = klic;
        }
    } catch (const TPrilisDlouhyRadek&) {
        // Marks the end before passing the exception on, so a loop testing JeKonec stops.
        konec_ = true;
        throw;
    } catch (...) {
        ui::ShowMessage(std::string("chyba TUnivStareLHP.Next ") + krok);
    }
}

std::int32_t TUnivStareLHP::KlicPopisu() const {
    const std::string d8 = Pole(8);
    // A line shorter than 17 characters has no D8 and so no key; Next then reports step 10 and
    // keeps the former description.
    if (d8.empty()) throw TChybaKroku{};
    std::size_t i = 0;
    const char32_t znak = rtl::NextChar(d8, i);
    // For example, D7 "012" and D8 "A" (code 65) give 12 * 100 + 65 = 1265.
    return RetezecNaCele(Pole(7)) * 100 + static_cast<std::int32_t>(znak);
}

void TUnivStareLHP::CtiPopis() {
    std::string zaznam(kDelkaPopisu, '\0');
    if (!popis_->read(zaznam.data(), static_cast<std::streamsize>(kDelkaPopisu))) {
        // Clears the failed state so that a later key change can try to read again; the former
        // lines stay.
        popis_->clear();
        ui::ShowMessage("Nešel načíst popis file");
        return;
    }
    for (std::size_t r = 0; r < radkyPopisu_.size(); ++r) {
        const std::size_t zacatek = r * kDelkaRadkuPopisu;
        // The length byte is taken as unsigned and capped, so a value of 200 gives 88 and never
        // runs into the next line's bytes.
        const std::size_t delka = std::min<std::size_t>(static_cast<unsigned char>(zaznam[zacatek]), kDelkaRadkuPopisu - 1);
        radkyPopisu_[r] = rtl::DecodeText(rtl::kCodePage1250, std::string_view(zaznam).substr(zacatek + 1, delka));
    }
}

bool TUnivStareLHP::JeKonec() const {
    if (tabulka_) return tabulka_->Eof();
    return konec_ || !text_;
}

void TUnivStareLHP::Zavri() {
    // Leaves tabulka_ and radek_ alone: a table source goes on working, and the last text record
    // can still be read.
    text_.reset();
    popis_.reset();
    radkyPopisu_ = {};
}

std::string TUnivStareLHP::Pole(int cislo) const {
    if (cislo < 1 || cislo > kPocetPoli) return {};
    const TPoleZaznamu& pole = kPole[cislo - 1];
    if (tabulka_) {
        const db::TField* f = tabulka_->FindField("D" + rtl::IntToStr(cislo));
        if (!f) return {};
        return DoplnZprava(f->AsString(), pole.sirka, ' ');
    }
    return rtl::Copy(radek_, pole.pozice, pole.sirka);
}

std::string TUnivStareLHP::RadekPopisu(int cislo) const {
    if (cislo < 1 || cislo > kRadkuPopisu) return {};
    return radkyPopisu_[static_cast<std::size_t>(cislo - 1)];
}

std::string JmenoBezAdresare(const std::string& jmeno) {
    const std::size_t lomitko = jmeno.find_last_of("\\/");
    return lomitko == std::string::npos ? jmeno : jmeno.substr(lomitko + 1);
}

bool CislaZeJmenaSouboru(const std::string& jmeno, std::int32_t& lhc, std::int32_t& cisloSouboru) {
    // Searches from the start, so the name has to come without its folder, where a "." would be
    // taken for the separator.
    const std::size_t tecka = jmeno.find('.');
    if (tecka == std::string::npos) return false;
    std::string za = jmeno.substr(tecka + 1);
    if (!za.empty()) rtl::Delete(za, rtl::Length(za), 1);
    std::int32_t a = 0, b = 0;
    if (!rtl::TryStrToInt(jmeno.substr(0, tecka), a) || !rtl::TryStrToInt(za, b)) return false;
    // The results are written only once both parts are read; on false the caller's variables keep
    // their values.
    lhc = a;
    cisloSouboru = b;
    return true;
}

void RegisterOldLhp160Classes() {
    // The static's initializer runs once, so repeated calls register the class a single time.
    static const bool done = [] {
        RegisterElementClass<TUnivStareLHP>();
        return true;
    }();
    (void)done;
}
