#pragma once
// A stand group's storeys, their species, damage and afforestation rows.
#include <cstdint>
#include <string>

#include "forest_model/areal_elements.h"
#include "forest_model/stocking_checks.h"

// Storey, species, damage, afforestation ---------------------------------------------------------

class TEtaz : public Derive<TEtaz, TLesniPrvek> {
public:
    TEtaz();
    explicit TEtaz(TEnvelopeTag t) : Derive(t) {}

    std::string ETAZ;
    std::int32_t PODIL_ET = 0;
    std::int32_t M_TEZ_PROC = 0;
    void SetETAZ(const std::string& value);

    // A storey read from a model file brings its species set as a child named "TDrevinaMN".
    TDrevinaMN* GetDrevinaMN();
    TZalesneniMN* GetZalesneniMN();
    // Nil until the afforestation set is first made: readers that only look need not make it.
    TZalesneniMN* ZalesneniMNKdyzJe() const;
    TZalesneniMN* GetSmazanyZalesneniMN();
    // Also true when a deleted afforestation row is kept (deleted_children.cpp).
    bool GetMaSmazany() override;
    TDrevina* GetDrevina();
    TZalesneni* GetZalesneni();
    // Species and afforestation row i (0-based, below the set's count).
    TDrevina* DrevinaIndexem(int i);
    TZalesneni* ZalesneniIndexem(int i);
    TPorostniSkupina* OwnerPorostniSkupina() { return OwnerOfClass<TPorostniSkupina>(); }
    std::string GetCeleOznaceni();

    // Forest records (forest_records.cpp) --------------------------------------------------------
    // The unit store's rows of this storey, gathered on first use and then kept; nil while the
    // unit has no store.
    TRadekLHEvidenceMN* GetRadekLHEvidenceMN();
    // ODD padded on the left with "-" to 4 characters, DIL, POR, PSK and ETAZ as stored.
    std::string KlicLHEvidence();
    // ------------------------------------------------------------------------------------------

    // Stored data and totals (element_data.cpp, totals.cpp) ------------------------------------
    std::string ETAZ_nactene;
    std::int32_t HS = 0;
    double ETAZ_PP = 0;
    double ETAZ_PS = 0;
    bool ETAZ_PSMenit = false;
    std::int32_t OBMYTI = 0;
    std::int32_t OBN_DOBA = 0;
    std::int32_t POC_OBNOVY = 0;
    std::int32_t VEK = 0;
    std::int32_t ZAKM = 0;
    std::int32_t M_Z_ZASOBY = 0;
    std::int32_t KVAL_HS = 0;
    std::int32_t Rok_zjisteni_zasoby = 0;
    // -1 while not filled in.
    std::int32_t MZD = 0;
    std::string HOSP_TV;
    std::string EtVedle;
    double PRO_P = 0;
    bool PRO_PMenit = false;
    std::string PRO_NAL;
    std::int32_t PRO_POC = 0;
    double TV_P = 0;
    bool TV_PMenit = false;
    std::string TV_NAL;
    std::int32_t TV_POC = 0;
    double TO_P = 0;
    bool TO_PMenit = false;
    std::string TO_NAL;
    std::string TO_DUVOD;
    std::string TO_ZPUSOB;
    double TBH_P = 0;
    std::int32_t ProcentoTBH = 0;
    std::string EKOL_HOD;
    std::string STR_VRS;
    double TVYB_P = 0;
    std::string TVYB_NAL;
    std::int32_t ZP_TEZ_ST = 0;
    std::int32_t TER_TYP_ST = 0;
    std::int32_t NALEH_ST = 0;
    bool PlochaZalesneniMenit = false;
    double Podil_TO_P = 0;
    std::string ChybaHSDlePhs;
    // The afforestation area of the taxation as stored; the afforestation rules read it.
    double ZAL_P_TAXulozena = 0;

    // An empty text stores -1; another text that is no integer raises rtl::EConvertError and
    // stores nothing.
    void SetMZDs(const std::string& text);
    // 10 for a storey without stocking, age and species, else ZAKM (exchange_forms.cpp).
    std::int32_t GetZAKM_XML();
    std::string GetHS_nazev();
    bool GetHS_JdeDoSestavDTO();

    // Sums over the species set (rounded) and the afforestation set.
    int SumaDrevin(const std::string& properta);
    int GetEtaz_TO() { return SumaDrevin("DR_TO"); }
    int GetEtaz_TV() { return SumaDrevin("DR_TV"); }
    double GetRedukovanaPlochaEtDleZasoby();
    double GetRedukovanaPlochaT0();
    int GetZastoupeniDrevinZal();
    double GetPocitaneZakmeneniFlo();
    int GetPocitaneZakmeneniInt();
    int GetVekovyStupen() const { return (VEK + 9) / 10; }
    int GetNejmensiTabulkovaZasoba();
    int GetPROC_HS();
    int GetDruhVykonu();
    int GetMZDzeZales();
    int GetMZDDleHS();
    std::string GetVsechnyMZDr();
    // The stored taxation area above 0.001, else the sum of the afforestation rows.
    double PlochaZalesneniTaxace();
    // The sum of the rows' areas; writing spreads the area over the rows by their shares.
    double GetZAL_P();
    void SetZAL_P(double plocha);
    void UpravProcentaZalesneni();
    void UpravPlochyZalesneni();
    // ------------------------------------------------------------------------------------------

    // Storey rules (storey_rules.cpp) ------------------------------------------------------------
    // The own kind of afforestation, unless it is no number above 0 and the storey has
    // afforestation rows: then the first row's kind.
    std::string GetZAL_DRUH();
    // Stores the kind and copies it into every afforestation row, marking a changed row edited.
    void SetZAL_DRUH(const std::string& value);
    bool GetJeHolina();
    bool GetMusiBytDTO();
    // By the owning unit's MZD rule (dleTremsa2011 without a unit).
    bool GetMusiBytMZD();
    std::int32_t GetMZDi() const { return MZD == -1 ? 0 : MZD; }
    std::string GetMZDs() const;
    int GetPrumernaVyskaProPlanPece();
    std::string GetNalehavostProPlanPece();
    std::string GetPlanovanyZasah();
    std::string GetZalesneniDoPece();
    // Raise rtl::EConvertError for an urgency that is no number.
    std::int32_t GetPRO_NALi();
    std::int32_t GetTV_NALi();
    // Without blanks; "0" reads empty.
    std::string GetTO_ZPUSOB();
    bool GetJeIndex_vxyz() const;
    // Of the container's management-set row of HS, which becomes the set's current row; "D"
    // and true without a row.
    std::string GetODVOZ_TEZzHS();
    bool GetPovolenaTezbaPod80();
    // "A" and blanks in any case store "A", blanks alone clear it, anything else is ignored.
    void SetEtVedle(const std::string& value);
    // ------------------------------------------------------------------------------------------

    // Values from the management set (storey_management_set.cpp) ---------------------------------
    // The container's intervention code of HS at VEK; "neni CiselQuira" without a container.
    std::string GetzasahDlePHS();
    std::int32_t GetCIL_HSzHS() const;
    std::int32_t GetCIL_HSzHS_TVL() const { return HS / 10; }
    // The stored percentage; while it is -1, PROC_HS.
    std::int32_t GetM_TEZ_PROC();
    // "I" where the stand's categories, statuses or the group's protection call for it, else
    // "D"; with the PouzitODVOZ_TEZzHS switch on, ODVOZ_TEZzHS.
    std::string GetODVOZ_TEZ();
    // ------------------------------------------------------------------------------------------

    // Management-set search (storey_management_search.cpp) --------------------------------------
    // The set the search finds from the forest type, the stand's categories and statuses and the
    // species, 0 when none; a failure is shown, or kept in ChybaHSDlePhs while that holds
    // "ZAPIS CHYBU".
    std::int32_t GetHSdleKLEWinNasStary();
    // The search above under the run's switches.
    std::int32_t GetHSdleKLEWinNas();
    // ------------------------------------------------------------------------------------------

    // Stocking (species_stocking.cpp, stocking_checks.cpp) ----------------------------------------
    // Shares from the stocks, balanced to 100; a doubtful change is asked about first.
    void UpravZastoupeniDleZasoby();
    // Volumes, shares and stocking after the storey's area, stocking or entries changed; then
    // the thinning and final-felling volumes. Nothing happens below an area of 0.001.
    void PrepocitejZasoby();
    // 0: every species entered by share; 1: none; 2: both kinds.
    int StavZadaniZasob();
    void NastavZpZadZasDleM_Z_ZASOBY();
    // The species that takes a share difference; nil without species.
    TDrevina* DrevinaProDorovnani();
    void PrepocitejTezbyTV();
    // For the methods "4", "5" and "6" after the question, whose "for all" answers hold for the
    // rest of the run.
    void PrepocitejTezbyTO();
    // ------------------------------------------------------------------------------------------

    // Felling, thinning and cleaning areas (felling_areas.cpp) ---------------------------------
    // The "P0135" source's urgency and method: the more urgent urgency (smaller number) and the
    // larger method number stay; a text without a number above 0 changes nothing.
    void SetTO_NAL_P0135(const std::string& text);
    void SetTO_ZPUSOB_P0135(const std::string& text);
    // TO_P := plocha; an afforestation area equal to the old TO_P follows it.
    void SetTO_P_ZAL(double plocha);
    // Some species carries the felling (thinning) area; a second one is reported.
    bool GetExistujeJedinaProTO_P();
    bool GetExistujeJedinaProTV_P();
    // DR_TO of every species whose cell is computed from the felling and TBH areas.
    void PrepocitejTezbuDrevin();
    // Clear the thinning, the final felling or the afforestation of the storey and its species,
    // their cells back to the computed colour.
    void ZrusProbirku();
    void ZrusMytniTezbu();
    void ZrusZalesneni();
    // ------------------------------------------------------------------------------------------

    // Area changes (area_changes.cpp) ---------------------------------------------------------
    // Thinning and final-felling areas of data entry, with the species' volumes following;
    // writing the present value does nothing.
    void SetTV_P_TAX(double plocha);
    void SetTO_P_TAX(double plocha);
    // The taxation's afforestation area: stored, then spread over the rows by their shares
    // (exactly 100: by the set's spreading; below: each its share; above: rows kept).
    double GetZAL_P_TAX() { return PlochaZalesneniTaxace(); }
    void SetZAL_P_TAX(double plocha);
    // ------------------------------------------------------------------------------------------

    // With the stored data in element_data.cpp.
    static void Publish(TPublisher<TEtaz>& p);

private:
    bool MaDreviny();
    std::int32_t dreviny_ = 0, zalesneni_ = 0, smazaneZalesneni_ = 0, radkyLHEvidence_ = 0;
    // The storey's own kind of afforestation.
    std::string zalDruh_;
};

class TDrevina : public Derive<TDrevina, TLesniPrvek> {
public:
    using Derive::Derive;
    std::string DR_ZKR;
    void SetDR_ZKR(const std::string& value);
    // The stored code trimmed; a species wholly of dead standing trees reads "SOJ" (conifer)
    // or "SOL" (species_stocking.cpp).
    std::string GetDR_ZKR();

    TPoskozeniMN* PoskozeniMN();
    // The damage set if the species has one; nil otherwise, making none.
    TPoskozeniMN* PoskozeniMNKdyzJe() const;
    TPoskozeniMN* SmazanyPoskozeniMN();
    // Also true when a deleted damage is kept (deleted_children.cpp).
    bool GetMaSmazany() override;
    TPoskozeni* Poskozeni();
    // Damage row i (0-based, below the set's count).
    TPoskozeni* PoskozeniIndexem(int i);
    TEtaz* OwnerEtaz() { return OwnerOfClass<TEtaz>(); }
    std::string GetCeleOznaceni();

    // Stored data and totals (element_data.cpp, totals.cpp) ------------------------------------
    std::int32_t ZAST = 0;
    std::int32_t TLOUSTKA = 0;
    std::int32_t VYSKA = 0;
    std::int32_t BON_A = 0;
    std::int32_t ZAS_TAB_HA = 0;
    std::int32_t DR_ZAS_HA = 0;
    std::int32_t DR_ZAS_CEL = 0;
    std::int32_t POCET_KMENU = 0;
    double VYCETNI_ZAKLADNA = 0;
    std::string GEN_KLAS;
    std::string VYB_STR;
    std::string DR_PUVOD;
    std::int32_t PROC_SOUS = 0;
    std::string DR_KVAL;
    double Vi = 0;
    std::int32_t METODA_ZJISTENI_PRIRUSTU = 0;
    double PLOCHA_DREVINY = 0;
    std::int32_t POC_JEHL = 0;
    std::string ZPZADZAS;
    std::string DR_STAV_ZPRAC;
    std::int32_t N_ProcentoTV = 0;
    std::int32_t N_ObjemHaTV = 0;
    std::int32_t DR_TV = 0;
    std::string ZpZadTV;
    std::string TV_STAV_ZPRAC;
    std::int32_t DR_TO = 0;
    std::string ZpZadTO;
    std::string TO_STAV_ZPRAC;
    std::int32_t DR_TVYB = 0;
    std::int32_t DR_CBP = 0;
    std::int32_t Volny = 0;
    std::string ZDR_REP;
    std::int32_t HK = 0;
    bool JedinaProTO_P = false;
    bool JedinaProTV_P = false;
    std::int32_t TVyb = 0;
    std::int32_t TL8_16 = 0;
    std::int32_t TL16_24 = 0;
    std::int32_t TL24_36 = 0;
    std::int32_t TL36_52 = 0;
    std::int32_t TL52_72 = 0;
    std::int32_t TL72_plus = 0;
    std::int32_t GEN_PUVOD = 0;
    std::string GEN_PUVOD_OBLAST;
    std::int32_t RS_KLON = 0;
    // The relative site index as written; the BON_R reader computes its own.
    std::int32_t BON_Rulozena = 0;

    // The pollution degree as stored; IMISE reads and writes it through its rules.
    std::string IMISEulozena;
    // Blanks are dropped from the stored value on every read.
    std::string GetIMISE();
    // The species' number from the species table, 0 without a species; raises
    // rtl::EConvertError when the table gives no number (code_names.cpp).
    std::int32_t GetCislo_SLHP();
    void SetIMISE(const std::string& value);
    // -1 for a code not in the species table, after a message when there are no code tables.
    std::int32_t GetDR_KOD();
    bool GetDR_ZKRvPoradku();
    void SetBON_A(std::int32_t value);
    std::int32_t GetBON_RVyhl();
    void SetBON_RVyhl(std::int32_t value);
    std::int32_t GetBON_R();
    bool GetBonitaAvPoradku();
    bool GetJehlicnaty();
    double GetRedukovanaPlochaDrDleZasoby();
    double GetRedukovanaPlochaDrevT0();
    int GetZastoupenizRedukPl();
    double GetStihlKoef();
    int GetDR_ZAS_CELzeZASTaZAKM();
    int GetSpocteneDR_TO();
    double GetHMOT();
    double GetHMOT_vratTab1();
    int GetVypoctenaTabulkovaZasoba();
    // ------------------------------------------------------------------------------------------

    // Stocking values (species_stocking.cpp) -----------------------------------------------------
    // The volumes as the under-bark switch presents them: while it is on they read without bark
    // and are written with it; the fields always hold them with bark.
    std::int32_t GetZAS_TAB_HA();
    void SetZAS_TAB_HA(std::int32_t value);
    std::int32_t GetDR_ZAS_HA();
    void SetDR_ZAS_HA(std::int32_t value);
    std::int32_t GetDR_ZAS_CEL();
    void SetDR_ZAS_CEL(std::int32_t value);
    std::int32_t GetDR_TV();
    void SetDR_TV(std::int32_t value);
    std::int32_t GetDR_TO();
    void SetDR_TO(std::int32_t value);
    std::int32_t GetN_ObjemHaTV();
    void SetN_ObjemHaTV(std::int32_t value);
    std::int32_t GetTVyb();
    void SetTVyb(std::int32_t value);
    // The conifer test of the bark factor for the trimmed code.
    bool JehlicnanProKuru() const;
    // The stored increment above 0, else the one from the growth table; 999 at most, after a
    // message.
    std::int32_t GetDR_CBP();
    // Increments per hectare from the growth table (0 without code tables) and for the
    // species' reduced area.
    int GetBeznyPrirTab();
    int GetPMPTab();
    int GetCPPTab();
    int GetBeznyPrirSkut();
    int GetPMPSkut();
    int GetCPPSkut();
    int GetBON_AVypoctena();
    bool GetVyskaAVekVPoradku();
    int GetPrumerTloustTV();
    int GetPrumerTloustTVzeSpoctenehoProcentaTV();
    // The stock forms recomputed from the one entered, marking the species edited where they
    // change.
    void PrepocitejZasobuDreviny();
    // ------------------------------------------------------------------------------------------

    // Stocking checks (stocking_checks.cpp) ------------------------------------------------------
    TZpZadZas GetZpZadZasT();
    void SetZpZadZasT(TZpZadZas value);
    TZpZadTV GetZpZadTVT();
    void SetZpZadTVT(TZpZadTV value);
    int GetVypoctenaDR_ZAS_HAzTabulek();
    int GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS();
    int GetPOCET_KMENUVypocteny();
    double GetVYCETNI_ZAKLADNATabul();
    int GetSpocteneN_ProcentoTV();
    // A stored "A", "B", "D" (any case) or "S", else "C" above the species' age limit.
    std::string GetGEN_KLAS();
    int GetOBJ_SOUS();
    void SetOBJ_SOUS(int value);
    void PrepocitejTezbuTV();
    void PrepocitejDR_TOdleTO_P();
    // ------------------------------------------------------------------------------------------

    // With the stored data in element_data.cpp.
    static void Publish(TPublisher<TDrevina>& p);

private:
    std::int32_t poskozeni_ = 0, smazanePoskozeni_ = 0;
    // JehlicnanProKuru's answer and the code it was given for: every volume read asks it.
    mutable std::string koraZkratka_;
    mutable bool koraJehlicnan_ = false, koraZnama_ = false;
};

class TPoskozeni : public Derive<TPoskozeni, TLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t POSKOZ_D = 0;
    void SetPOSKOZ_D(std::int32_t value);
    TDrevina* OwnerDrevina() { return OwnerOfClass<TDrevina>(); }
    std::string GetCeleOznaceni();

    // Stored data and totals (element_data.cpp, totals.cpp) ------------------------------------
    std::int32_t POSKOZ_R = 0;
    std::int32_t POSKOZ_ST = 0;
    std::int32_t GetPOSKOZ_R10();
    void SetPOSKOZ_R10(std::int32_t value) { POSKOZ_R = value * 10; }
    // ------------------------------------------------------------------------------------------

    // With the stored data in element_data.cpp.
    static void Publish(TPublisher<TPoskozeni>& p);
};

class TZalesneni : public Derive<TZalesneni, TLesniPrvek> {
public:
    using Derive::Derive;
    std::string ZAL_DR;
    void SetZAL_DR(const std::string& value);
    TEtaz* OwnerEtaz() { return OwnerOfClass<TEtaz>(); }
    std::string GetCeleOznaceni();

    // Stored data and totals (element_data.cpp, totals.cpp) ------------------------------------
    std::string ZAL_DRUH;
    double ZAL_P = 0;
    std::int32_t ZAL_DR_P = 0;
    std::int32_t ZpZadZal = 0;
    bool GetZAL_DRjeMelioracni();
    bool GetJehlicnaty();
    bool GetZAL_DRvPoradku();
    // ------------------------------------------------------------------------------------------

    // With the stored data in element_data.cpp.
    static void Publish(TPublisher<TZalesneni>& p);
};
