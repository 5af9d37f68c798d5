#pragma once
// The batch print of the output tables: the title page, tables 1 to 6 and the felling
// indicators (basic variant) as one portrait job on gfx::Printer(), each after a page break,
// without previews. All or nothing: when a table is found not computed for the loaded unit the
// routines after it are not run, the job is thrown away (no sheet, no file) and
// "Dosud nebyl proveden výpočet !!!" is shown once. Podrobne chooses table 3's detailed species
// list over the species groups. The busy printer, the set-up, the notice, the orientation
// restored and an error's message are the print job's (report/shell/print_job.h).
void PrintAllTables(bool Podrobne);
