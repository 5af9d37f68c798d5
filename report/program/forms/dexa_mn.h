#pragma once
// TFDexaMn ("LHP - Dexa"), the report program's main window: the loaded unit's directory,
// name, code and validity, the program's version, the outline switch, and the main menu, the
// only way into the computation, the table viewers, the lists and the documents.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class TFileVersion;
class TFNastVyp;
class TWorld;

class TFDexaMn : public ui::TForm {
public:
    TFDexaMn();
    ~TFDexaMn() override;

    ui::TPanel* Panel1;
    ui::TLabel* Label4;
    ui::TEdit* ECestaData;
    ui::TLabel* Label3;
    ui::TEdit* ELHCNaz;
    ui::TLabel* Label1;
    ui::TEdit* ELHCKod;
    ui::TLabel* Label5;
    ui::TLabel* Label2;
    ui::TEdit* ELHPOD;
    ui::TCheckBox* Osnova;
    ui::TMainMenu MainMenu1;

    // One entry of the menu as built: its caption path, name and handler.
    struct TPolozka {
        std::vector<std::string> Cesta;  // captions of the submenus above it
        std::string Jmeno;
        std::string Caption;
        std::string Handler;             // empty for an entry without action
    };
    // Every entry in menu order (submenus whose opening has a handler included).
    static const std::vector<TPolozka>& Polozky();
    // The item of that name (nil for a submenu or an unknown name).
    ui::TMenuItem* Polozka(const std::string& jmeno) const { return MainMenu1.Item(jmeno); }
    // The submenu at that caption path.
    QMenu* Podmenu(const std::vector<std::string>& cesta) { return MainMenu1.Submenu(cesta); }

    // The afforestation kind the last afforestation list was asked for (-1 before any).
    int DruhZalesneni = -1;

    void FormCreate();
    void FormShow() override;
    void FormClose(ui::TCloseAction& action) override;
    // During a computation the window does not close at once: the run is asked to stop and the
    // window closes when it has ended.
    void FormCloseQuery(bool& canClose) override;
    void OsnovaClick();

    void Tabulka11Click();
    void Volitelnnastaven1Click();
    void Tabulka12Click();
    void Tabulka22Click();
    void SLHP1Click();
    void Detail1Click();
    void Tabulka42Click();
    void Tabulka52Click();
    void Tabulka62Click();
    void Meldreviny1Click();
    void Odchylkytbyobnovn1Click();
    void Pedpotkemobnovy1Click();
    void Zalesnn2Click();
    void Genetickklasifikace2Click();
    void Minimlnrozsahvchovydo40letvpis3Click();
    void ZPSClick();
    void Tabulka03Click();
    void Tabulka13Click();
    void Tabulka23Click();
    void SLHP2Click();
    void Detail2Click();
    void Tabulka43Click();
    void Tabulka53Click();
    void Tabulka63Click();
    void SestavaEtatClick();
    void Vylenitzochrles1Click();
    void Vylenitrezervacea1znyzochrles1Click();
    void DevinySLHP1Click();
    void Podrobnseznamdevin1Click();
    void Plochovtabulkaplochy1Click();
    void levstrana1Click();
    void pravstrana1Click();
    void Sum1Click();
    void PlochovtabulkaVymeryClick();
    void PlochovtabulkaverzeAplochy1Click();
    void PlochovtabulkaverzeAvmry1Click();
    void Rekapitulacehospodskknihy1Click();
    void Vchovaplochy1Click();
    void MZDMaloClick();
    void MZDMocClick();
    void Vypisovatdvod1Click();
    void Odchylkytbyobnovn2Click();
    void Pedpotkemobnovy2Click();
    void Zalesnn3Click();
    void Holiny1Click();
    void Vylepen1Click();
    void Ztby1Click();
    // Shared by the six kinds; the clicked item's name chooses the kind.
    void ZalDruh1Click(const std::string& sender);
    void Podevinch1Click();
    void Genetickklasifikace3Click();
    void VychSestClick();
    void Nastaventiskrny1Click();
    void Dokumentword1Click();
    void Nastaven91Click();
    void N1Click();
    void Verze1Click();
    void Tebnprocenta1Click();
    void Konec1Click();

private:
    void VytvorMenu();
    // The four menus that start work on the result tables, off while a computation runs.
    void PovolMenuVypoctu(bool povolit);
    void Zalesneni(int druh);
    void OtevriMelioracniDreviny(bool prekroceno);

    std::unique_ptr<TWorld> world_;
    std::unique_ptr<TFileVersion> verze_;
    std::unique_ptr<TFNastVyp> nastVyp_;
    bool zavritPoVypoctu_ = false;
};

extern TFDexaMn* FDexaMn;

