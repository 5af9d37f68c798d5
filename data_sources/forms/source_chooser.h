#pragma once
// TS_VyhlSoub1 ("Vyhledávání souboru"), the modal directory chooser every program starts with:
// a drive box, a directory list, a file list, the current choice and, in the wide layout, the
// grid of recently used data sources. PouzijDialogVyberuAdresare makes it the chooser that
// VyhledejAdresar and its variants (data_sources/source_list.h) show.
#include <memory>
#include <string>

#include "data_sources/source_list.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class TStringGridMuj;

// The drive box: the file-system root and every mapped drive letter ("c:").
class TDriveComboBox : public ui::TComboBox {
public:
    explicit TDriveComboBox(QWidget* parent);
    // The folder of the chosen drive.
    std::string DriveFolder() const;
    // Chooses the drive a directory lies on (the longest mapped folder it is in, else the root).
    void SetDriveOf(const std::string& directory);
};

// The directory list: ".." and the subdirectories of the current directory, in name order.
class TDirectoryListBox : public ui::TListBox {
public:
    explicit TDirectoryListBox(QWidget* parent);
    const std::string& Directory() const { return directory_; }
    // Goes to an existing directory (anything else is ignored) and runs OnChange.
    void SetDirectory(const std::string& directory);
    // Enters the entry of the row (".." goes up).
    void OpenItem(int row);
    std::function<void()> OnChange;

private:
    std::string directory_;
};

// The file list: the files of a directory that match the mask, case ignored.
class TFileListBox : public ui::TListBox {
public:
    explicit TFileListBox(QWidget* parent);
    std::string Mask = "*.db";
    void SetDirectory(const std::string& directory);
    const std::string& Directory() const { return directory_; }
    // The full path of the selected file; '' without one.
    std::string FileName() const;
    std::function<void()> OnChange;

private:
    std::string directory_;
};

class TS_VyhlSoub1 : public ui::TForm {
public:
    TS_VyhlSoub1();
    ~TS_VyhlSoub1() override;

    ui::TPanel* Panel1;
    TDriveComboBox* DriveComboBox1;
    ui::TButton* ButNovAdr;
    ui::TBitBtn* OKBtn;
    ui::TBitBtn* CancelBtn;
    ui::TButton* ButAlias;
    ui::TPanel* Panel2;
    ui::TEdit* Edit1;
    ui::TPanel* Panel3;
    TFileListBox* FileListBox1;
    TDirectoryListBox* DirectoryListBox1;
    ui::TPanel* PanelStrGrm;
    db::TTable Table1;
    ui::TButton* ButUbRad;
    TStringGridMuj* StGrmZdroje = nullptr;

    bool Vybrano = false;
    bool VybranAlias = false;
    bool VytvorenNovyAdresar = false;

    // The recent list; nil when its file could not be loaded.
    TZdrojeMN* Zdroje() const { return zdroje_.get(); }

    // Layout 1: narrow, without the grid and "Uber řádek"; any other: wide.
    void NastavRozvrzeni(int rozvrzeni);
    void ObnovSeznamZdroju();

    void FormCreate();
    void FormShow() override;
    void FormActivate();
    void Repaint();
    void DriveComboBox1Change();
    void DirectoryListBox1Change();
    void FileListBox1Change();
    void GridZdrojuClick();
    void ButUbRadClick();
    void CancelBtnClick();
    void ButAliasClick();
    void ButNovAdrClick();
    void OKBtnClick();
    // An empty recent list (the first start) shows the unit of the folder the dialog opens at,
    // when it holds one; it is stored only once chosen.
    void NabidniZdroj(const std::string& adresar);

private:
    void ZapisZdroj(const std::string& adresar);
    void CtiJednotku(TZdroje& zdroj, const std::string& adresar);  // LHC_KOD and LHC_NAZ of its LHC.DB
    std::unique_ptr<TZdrojeMN> zdroje_;
};

// Fills a new source directory with the empty data beside the program ("PRAZDDATA\ZDROJ"),
// after asking before it overwrites tables there, and makes its sibling "PHS" from a chosen
// directory when it is missing.
void PripravNovyZdroj(const std::string& adresar);

// Shows the dialog for one question and answers its result.
std::string VyberAdresarDialogem(const TDotazNaAdresar& dotaz);
// Makes VyhledejAdresar show the dialog; the programs call it at start.
void PouzijDialogVyberuAdresare();
