#pragma once
// TFSestRTF: the ten RTF lists of the side tables that the computation leaves in the Tabulky
// folder, and the datasets of those tables that the Word lists read by the same names.
//
// Contract:
// - Each Rtf... method empties the document, builds its list from its table (in the table's
//   order) and sets FileName; UlozRtf then saves the document as FileName in a folder. Nothing
//   is saved by the builders themselves.
// - The document's default font is "Arial", character set 238, 10 points; texts, tab stops (in
//   points), sizes, bold and underline are the lists' own, numbers formatted by rtl::Format with
//   the user's decimal separator and not trimmed. Values read from fields are trimmed, except a
//   felling deviation's reason (Poznamka); the phenotype list's Skup loses every blank.
// - An empty table gives the head from empty values, the titles and the headings and no rows.
// - A table that is missing or lacks a persistent field raises the data layer's error; the
//   table is closed again in every outcome.
// - UlozRtf writes through the document's safe save: an existing file is replaced, a failure
//   raises naming the file and leaves the old one.
#include <memory>
#include <string>

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/doc/rtf_document.h"

namespace dexa {

class TFSestRTF {
public:
    // The datasets on DexaPracovni with their persistent fields; TBGenet reads by name.
    TFSestRTF();
    TFSestRTF(const TFSestRTF&) = delete;
    TFSestRTF& operator=(const TFSestRTF&) = delete;

    doc::TRtfDocument RichEdit1;
    db::TTable TbMeldr, TBDuvTO, TBZales, TBGenet, TBVych;
    db::TQuery QZalDre;

    // The file name of the list last built ("" before the first).
    std::string FileName;
    // The computed unit's name and validity, handed over before the tending list.
    std::string NazevLHC, Platnost;

    // The felling deviations of TBDuvTO.DB ("SDuvTO.rtf") or, with the unplaced fellings,
    // TBDuvTO_N.DB ("SDuvTO_N.rtf"): a group per run of equal Paragraf.
    void RtfOdchylkyTezby(bool VcetneNeumistene);
    // "SMelDr.rtf": the storeys whose share of soil-improving species (rounded half to even) is
    // below the share required.
    void RtfMelioracniDreviny();
    // "SZalDr.rtf": afforestation by species, with totals and the conifer and broadleaf shares.
    void RtfZalesneniPoDrevinach();
    // Druh 0 "SZales.rtf" (every kind), 1 "SHolina.rtf" (kinds 1, 4, 6), 2 "SVyleps.rtf" (2),
    // 3 "SZTezby.rtf" (3, 5); another Druh raises.
    void RtfZalesneni(int Druh);
    // "SGenKl.rtf": the phenotype classes.
    void RtfFenotypoveTridy();
    // "SVychova.rtf": tending up to 40 years, with the unit name and validity handed over, a
    // total per POddel group and in all.
    void RtfVychova40();
    // The document into Slozka (a separator added when it lacks one) as FileName.
    void UlozRtf(const std::string& Slozka) const;

private:
    // Empties the document and sets the two head tab stops.
    void ZacniSeznam(bool sTabulatory);
    // The centred titles (14 points, bold; the first underlined when asked), then left and 10
    // points regular.
    void Nadpisy(const std::string& Prvni, bool PrvniPodtrzeny, const std::string& Druhy = {});
    void Radek(int Velikost, const std::string& Text = {});
};

// The report program's one list form, made at start-up; nil where no program made it (the run
// then writes no RTF list).
extern std::unique_ptr<TFSestRTF> FSestRTF;

}  // namespace dexa
