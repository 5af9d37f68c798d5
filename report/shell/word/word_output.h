#pragma once
// The Word output of the report program: the state that the form "Nastavení výstupů do
// dokumentu MS Word" (TFWordOle) shows and edits, kept in Dexa.ini; the start-up check of the
// document layer; the driver behind "Výstupy" > "Dokumenty Word" that writes the checked items
// into the Tabulky folder and joins the tables; and the item writers. One instance, FWordOle,
// lives for the program's run; the settings are read from Dexa.ini once, at start.
//
// Word is our document layer, in process: it is always reached, its count of open documents is
// doc::TDocument::OpenCount(), nothing is shown or quit ("Zviditelnit zápis do  MS Word" is kept
// and saved only). Items whose writer the program does not have yet are passed over with one
// line in the warning log.
//
// A run's errors: the item being written ends, its documents are released unsaved, no further
// item or join follows, the wait window is closed, and the error passes to the caller (the menu
// shows it). Documents saved before stay in the Tabulky folder.
#include <array>
#include <string>

#include "report/shell/word/word_documents.h"

class TWordOle {
public:
    // FormCreate: every item checked, both switches off.
    TWordOle();

    // ---- the form's state
    std::array<bool, kPolozekWordu> Checked{};  // CheckListBox1
    bool CheckBox1 = false;                     // "Ukládat jako jeden dokument"
    bool CBVisible = false;                     // "Zviditelnit zápis do  MS Word"
    std::string LabWVersion;                    // "Veze Wordu: ..."

    // "&Všechno", "Nic", "&Tabulky" (the items whose caption begins with "Tabulka").
    void BitBtn1Click();
    void BitBtn2Click();
    void BBTabulkyClick();
    // "Uložit nastavení": "Word nastaveni" and "Word seznam" of Dexa.ini in AdresarTabulek.
    void BBSaveClick() const;
    // The switches from their keys, and, when "Word seznam" holds keys, each item checked exactly
    // when its caption is one of them (case ignored); otherwise the items keep their marks.
    void ObnovNastaveni();

    // ---- found at start, kept for the run
    bool WordAvailable = false;
    std::string WordVersion;            // "9.0"
    std::string WordCellLayout = "9.0";  // "8.0" when the probe's cell (3, 9) of table 3 is missing

    // Probes our ftab2.docx (a missing template leaves Word unavailable, with no message), sets
    // the label, then restores the settings whatever the outcome.
    void CheckWordVersion();
    // The checked items in order, then the join when asked; see the header's comment.
    void WriteWordReports();
    // "Tabulky" + DatetimeName + ".docx": the standard outputs of the checked items 0 to 7, each
    // after a section break but the first.
    void JoinWordDocuments();

    // ---- the item writers: each a method here and its line in the writers' table of
    // word_output.cpp, built on the sequences of word_documents.h.
    // Item 0, the title page: Tabulka0.docx from ftab0.docx.
    void WriteWordTitlePage();
    // Item 1: Tabulka1.docx from ftab1.docx, its value cells as WordCellLayout numbers them.
    void WriteWordTable1();
    // Item 6: Tabulka6.docx from ftab6.docx, one row per territory.
    void WriteWordTable6();
    // Item 7: Tabulka7.docx from ftab7.docx, or on the actual area Tabulka7sk.docx from ftab7sk.docx.
    void WriteWordTable7(bool actualArea);
    // Items 2 to 5, the stand area and then the actual area ("sk" files): Tabulka2.docx, a page
    // per category with stand area; Tabulka3.docx, a row per species with stand area;
    // Tabulka4.docx, a row per record; Tabulka5.docx, the fixed places of the records.
    void WriteWordTable2(bool actualArea);
    void WriteWordTable3(bool actualArea);
    void WriteWordTable4(bool actualArea);
    void WriteWordTable5(bool actualArea);
};

extern TWordOle FWordOle;

// The question before a run when documents are open.
inline constexpr const char* kOtevreneDokumenty = "V aplikaci MS Word jsou otevřené dokumenty.\rChcete pokračovat ?";
