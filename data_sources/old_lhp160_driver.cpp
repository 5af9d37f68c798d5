/*
 * Finds the numbered data files of one forest unit, keeps a single record reader on one of them
 * and lets the loader routines take rows from wherever it stands. NactiZacatekLHP160 comes first,
 * since it makes the reader and the file list. Reading by number needs both; reading in sequence
 * needs only the reader. The reader's JmenoSouboru is the one record of which file is open, and
 * the search for the next or last file starts from it. File numbers are looked up on disk again
 * when asked for, while seznamSouboru_ stays as the latest listing left it.
 */
#include "data_sources/old_lhp160_driver.h"

#include <algorithm>

#include "data_sources/forest_unit.h"
#include "data_sources/map_block_merge.h"
#include "data_sources/old_lhp160_loader.h"
#include "data_sources/old_lhp160_reader.h"
#include "data_sources/source_choice.h"
#include "data_sources/source_list.h"
#include "forest_model/lhc.h"
#include "framework/values/type_elements.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "shared_routines/shared_utils.h"

namespace {

const char* const kKopieSeznamu = "SeznamLHP160_elem";

std::string CisloNaDveMista(std::int32_t cislo) { return DoplnZleva(rtl::IntToStr(cislo), 2, '0'); }
std::string OddeleniNa3(std::int32_t cislo) { return DoplnZleva(rtl::IntToStr(cislo), 3, ' '); }
std::int32_t CisloOddeleni(const TUnivStareLHP& r) { return RetezecNaCele(r.Pole(7)); }

// The file number text as the name writes it: after the first "." without the last character.
std::string TextCislaSouboru(const std::string& jmeno) {
    std::string za = ZaZnakem(jmeno, '.');
    if (!za.empty()) za.pop_back();
    return za;
}

}  // namespace

TCteniLHP160::TCteniLHP160(TLesniCelek& celek, TPrubehEdit* prubeh) : celek_(celek), prubeh_(prubeh) {}

// Defined here because the header only forward-declares TUnivStareLHP, and unique_ptr needs the
// complete type to delete it.
TCteniLHP160::~TCteniLHP160() = default;

std::string TCteniLHP160::Adresar() const { return celek_.adresarObecnychDatLHP; }

// Taken from the unit at each call: NactiPolozkyLHC_LHP160 sets LHC_KOD from the head record, and
// file names built after that use the new value.
std::string TCteniLHP160::Kod() const { return rtl::IntToStr(celek_.GetLHC()->LHC_KOD); }

std::vector<TCteniLHP160::TSoubor> TCteniLHP160::Soubory() const {
    std::vector<TSoubor> soubory;
    // The dot after the code keeps units apart: "12.*V" does not match "123.01V". Names whose
    // numbers cannot be parsed are dropped below.
    const std::string maska = Kod() + ".*V";
    for (const TSouborLHP160& s : SouboryLHP160(Adresar())) {
        std::int32_t lhc = 0, cislo = 0;
        if (OdpovidaMasce(s.jmeno, maska) && CislaZeJmenaSouboru(s.jmeno, lhc, cislo)) soubory.push_back({s.jmeno, cislo});
    }
    return soubory;
}

void TCteniLHP160::OtevriSoubor(const std::string& jmeno) {
    ctecka_->JmenoSouboru = Adresar() + "/" + jmeno;
    ctecka_->Otevri();
    ctecka_->Prvni();
}

void TCteniLHP160::NactiZacatekLHP160(std::vector<std::string>& seznamOddeleni) {
    celek_.JakBylNacten = "LHP160";
    TLHC* lhc = celek_.GetLHC();
    lhc->VerzeProPark1 = lhc->VerzeProSLPMorvec = lhc->VerzeProDunva = lhc->VerzeProBrodv = false;
    ctecka_ = std::make_unique<TUnivStareLHP>();
    NactiSeznamOddeleniLHP160(seznamOddeleni);
    // The listing has moved the reader through all the files, so the lowest one is opened again:
    // the head comes from its first row.
    OtevriSoubor(Kod() + "." + CisloNaDveMista(NejnizsiCisloSouboruLHP160()) + "V");
    NactiPolozkyLHC_LHP160(lhc, *ctecka_);
    if (seznamOddeleni.empty()) return;
    TOddeleni* oddeleni = nullptr;
    NactiOddeleniLHP160(RetezecNaCele(seznamOddeleni.front()), oddeleni);
    if (oddeleni) lhc->GetOddeleniMN()->SetNextElement(oddeleni);
}

void TCteniLHP160::NactiSeznamOddeleniLHP160(std::vector<std::string>& seznamOddeleni) {
    if (!ctecka_) ctecka_ = std::make_unique<TUnivStareLHP>();
    seznamSouboru_.clear();
    for (const TSoubor& s : Soubory()) {
        const std::string cislo = TextCislaSouboru(s.jmeno);
        OtevriSoubor(Kod() + "." + cislo + "V");
        std::string predchozi;
        for (; !ctecka_->JeKonec(); ctecka_->Next()) {
            const std::string oddeleni = OddeleniNa3(CisloOddeleni(*ctecka_));
            // Skips the list searches for a run of rows of one compartment; the calls below still
            // drop a compartment that comes back later.
            if (oddeleni == predchozi) continue;
            PridejRetezecJednou(seznamOddeleni, oddeleni);
            PridejJmenoHodnotuJednou(seznamSouboru_, oddeleni, cislo);
            predchozi = oddeleni;
        }
        // A file without rows lists compartment 0, which has no file and reads as nil.
        PridejRetezecJednou(seznamOddeleni, OddeleniNa3(CisloOddeleni(*ctecka_)));
        ctecka_->Zavri();
    }
    std::sort(seznamOddeleni.begin(), seznamOddeleni.end());
    std::sort(seznamSouboru_.begin(), seznamSouboru_.end());
    // The root keeps the copy of the latest scan only.
    while (TElement* stara = celek_.FindElementByName(kKopieSeznamu)) celek_.FreeElement(stara);
    TStringListElement* kopie = StringListElementZeSeznamu(&seznamSouboru_);
    kopie->SetName(kKopieSeznamu);
    celek_.SetNextElement(kopie);
}

TOddeleni* TCteniLHP160::NactiOddeleniLHP160(std::int32_t cislo, TOddeleni*& oddeleni) {
    oddeleni = nullptr;
    // The padding and the "=" make the prefix exact: "  1=" does not match " 12=04". What follows
    // the key is the number text as the file name has it, here "04".
    const std::string klic = OddeleniNa3(cislo) + "=";
    const auto radek = std::find_if(seznamSouboru_.begin(), seznamSouboru_.end(),
                                    [&](const std::string& r) { return r.rfind(klic, 0) == 0; });
    if (radek == seznamSouboru_.end() || !ctecka_) return nullptr;
    OtevriSoubor(Kod() + "." + radek->substr(klic.size()) + "V");
    // The list may be older than the file: the end of the file ends the search.
    while (!ctecka_->JeKonec() && CisloOddeleni(*ctecka_) != cislo) ctecka_->Next();
    if (ctecka_->JeKonec()) return nullptr;
    NactiAktualniOddeleniLHP160(oddeleni);
    return oddeleni;
}

void TCteniLHP160::NactiAktualniOddeleniLHP160(TOddeleni*& oddeleni) {
    oddeleni = nullptr;
    if (!ctecka_) return;
    if (ctecka_->JeKonec()) {
        const std::string dalsi = DalsiSouborLHP160();
        if (!dalsi.empty()) OtevriSoubor(dalsi);
    }
    NactiOddeleni_LHP(oddeleni, *ctecka_, prubeh_);
    // The compartment goes on while the next file starts with it.
    while (ctecka_->JeKonec()) {
        const std::string dalsi = DalsiSouborLHP160();
        if (dalsi.empty()) break;
        OtevriSoubor(dalsi);
        // When the next file starts with another compartment, it stays open at its first row, so
        // the next read in sequence goes on from there. With no next file the reader stays at its
        // end, which is what JeKonecDat tests.
        if (ctecka_->JeKonec() || CisloOddeleni(*ctecka_) != oddeleni->ODD) break;
        NactiPokracovaniOddeleni_LHP(oddeleni, *ctecka_, prubeh_);
    }
    // The map only knows its blocks through the directory item.
    if (!oddeleni || !celek_.GetPolozkaSeznamu()) return;
    std::string blok;
    // Done last, when the groups from the continuation files are in the compartment too.
    if (celek_.BlokMapyOddeleni(oddeleni->ODD, blok)) SlucSkupinyPodleBlokuMapy(blok + "/DET.BLK/P0110.DBF", oddeleni);
}

std::int32_t TCteniLHP160::NejnizsiCisloSouboruLHP160() const {
    std::int32_t nejnizsi = 1000;
    for (const TSoubor& s : Soubory()) nejnizsi = std::min(nejnizsi, s.cislo);
    return nejnizsi;
}

std::int32_t TCteniLHP160::NejvyssiCisloSouboruLHP160() const {
    std::int32_t nejvyssi = -1;
    for (const TSoubor& s : Soubory()) nejvyssi = std::max(nejvyssi, s.cislo);
    return nejvyssi;
}

bool TCteniLHP160::JePosledniSouborLHP160() const {
    if (!ctecka_) return false;
    std::int32_t lhc = 0, cislo = 0;
    // Compared with the highest number on disk at the time of the call, not with seznamSouboru_.
    return CislaZeJmenaSouboru(JmenoBezAdresare(ctecka_->JmenoSouboru), lhc, cislo) &&
           cislo == NejvyssiCisloSouboruLHP160();
}

std::string TCteniLHP160::DalsiSouborLHP160() const {
    if (!ctecka_) return {};
    const std::string& jmeno = ctecka_->JmenoSouboru;
    std::int32_t lhc = 0, cislo = 0;
    if (!CislaZeJmenaSouboru(JmenoBezAdresare(jmeno), lhc, cislo)) return {};
    // The following number is tried first, so "123.04V" leads to "123.05V" without a directory
    // search. If it is absent, the nearest higher number is taken, which crosses a gap such as 04,
    // 07.
    const std::string nasledujici = PredPoslednimZnakem(jmeno, '.') + "." + CisloNaDveMista(cislo + 1) + "V";
    if (os::FileExists(nasledujici)) return JmenoBezAdresare(nasledujici);
    if (cislo == NejvyssiCisloSouboruLHP160()) return {};
    const std::vector<TSoubor> soubory = Soubory();
    const TSoubor* nejblizsi = nullptr;
    for (const TSoubor& s : soubory)
        if (s.cislo > cislo && (!nejblizsi || s.cislo < nejblizsi->cislo)) nejblizsi = &s;
    return nejblizsi ? nejblizsi->jmeno : std::string();
}

// The end of a file that is not the last does not count, and without a reader the answer is false.
bool TCteniLHP160::JeKonecDat() const { return ctecka_ && ctecka_->JeKonec() && JePosledniSouborLHP160(); }
