#pragma once
// The plan's list reports over the side and result tables of the computation, on the canvas
// engine. Each opener gives its preview, shown, or nullptr as OpenReport does (a missing table:
// "Dosud nebyl proveden výpočet !!!"; a preview of its key already open: nothing). Positions:
// x in inches from the sheet's left edge (no margins), y in text lines from its top.
#include <functional>
#include <string>

#include "report/shell/lists/canvas_report.h"

namespace dexa {

// "Minimální plošný rozsah výchovy do 40 let" (TABVYCHO.DB): stand groups by compartment
// (POddel as stored), a total after every compartment, the grand total at the end. Fields the
// table lacks are left out (areas as 0).
TCanvasReport* OtevriVychovu40();

// "Rekapitulace hospodářské knihy" (TREKAP.DB) on landscape sheets, rows to line 50, a subtotal
// after every compartment (ODD); the validity of table 6's computed record in the head.
TCanvasReport* OtevriRekapitulaci();

// "Zalesnění po dřevinách" (TBZalDre.DB): the species' afforestation by origin, the total row
// and the totals of conifers and broadleaves (by the species' Jehl flag alone).
TCanvasReport* OtevriZalesneniPoDrevinach();

// The planned afforestation stand by stand (TBHolina.DB) in ten variants by the kind Druh:
// 0 all, 1 clear-cut areas (kinds 1, 4, 6), 2 beating up (2), 3 after felling (3, 5), 4 to 9
// the kinds 1 to 6 alone, whose caption is the menu entry's text (Popisek; empty: the entry's
// own text, "1 - Stávající holiny" ...) and whose title is that text from its fifth character.
// A stand's block of rows is kept on one page when it fits on one.
TCanvasReport* OtevriZalesneni(int Druh, const std::string& Popisek = {});

// The storeys whose share of amelioration species is below (Prekroceno false) or above the
// required one (TBMelDr1.DB), every forest office from a new page; with VypisovatDuvod (asked
// as each page is drawn) every storey has its reason under it.
TCanvasReport* OtevriMelioracniDreviny(bool Prekroceno, std::function<bool()> VypisovatDuvod);

// The regeneration fellings that need the forest administration's permission: placed ones
// (TBDuvTO.DB) or with the unplaced ones (VcetneNeumistene, TBDuvTO_N.DB), a new page on every
// change of paragraph or forest office; each variant needs its own table.
TCanvasReport* OtevriOdchylkyTezby(bool VcetneNeumistene);

}  // namespace dexa
