#pragma once
// The recognised stands program's windows: the main form TFGenKl (build, list, end,
// information) and the data-reading form TFRData (progress of a build).
#include <memory>

#include "data_sources/forms/read_data_form.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "recognised_stands/read_data.h"
#include "recognised_stands/rtf_list.h"

class TWorld;

namespace pelgon {

// The shared data-reading form with the program's data.
class TFRData : public ::TFRData {
public:
    TFRData();
    ~TFRData() override;

    TRData Data;
};

class TFGenKl : public ui::TForm {
public:
    TFGenKl();
    ~TFGenKl() override;

    ui::TBitBtn* BitBtn1;
    ui::TBitBtn* BitBtn3;
    ui::TBitBtn* BitBtn2;
    ui::TBitBtn* BitBtn4;

    void FormCreate();
    void FormShow() override;
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn2Click();
    void BitBtn4Click();

private:
    std::unique_ptr<TWorld> world_;
};

// The form of the RTF list: made at the start, never shown; its document is the list.
class TFSestRTF : public ui::TForm, public TSeznamRTF {
public:
    TFSestRTF();
    ~TFSestRTF() override;
};

// The rebuild question, its breaks single carriage returns.
extern const char* const kOtazkaPrepsani;

// The list grid of the table, modal; nothing without the grid form.
void ZobrazSeznamUznanych();

// The program's forms, each set by its constructor; nil before and after.
extern TFGenKl* FGenKl;
extern TFRData* FRData;
extern TFSestRTF* FSestRTF;

}  // namespace pelgon
