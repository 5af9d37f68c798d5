#pragma once
// TStringGridMuj, the grid that shows one set of forest elements: a title row, then one element
// a row and one published property a column, as the set's column descriptors say. This is the
// part the chooser and list forms use: look, columns, rows and removing the current row.
#include <cstdint>
#include <memory>
#include <vector>

#include "forest_model/cell_properties.h"
#include "forest_model/forest_set.h"
#include "platform/ui/controls.h"

class TStringGridMuj : public ui::TStringGrid {
public:
    explicit TStringGridMuj(QWidget* parent);
    ~TStringGridMuj() override;

    // Height of the title row; -1 leaves it alone.
    int PrvniRadaHeigth = -1;
    // Rows grow until their text fits, and a changed row gets the default height back.
    bool UpravovatVyskuRadku = false;

    // The set shown (not owned); nil when none.
    TLesniMnozina* GetMnozina() const;
    void SetMnozina(TLesniMnozina* mnozina);
    // The column descriptors, owned by the grid; nil until VytvorSloupce.
    TVlastnostiSloupcuMN* Sloupce() const { return sloupce_.get(); }
    // The descriptor of a shown column, nil outside.
    TVlastnostiSloupcu* SloupecVGridu(int col) const;
    // The element of a data row, nil outside.
    TElement* PrvekRadku(int row) const;

    // Compact look: default row height 18, title row 12, no fixed columns.
    void NastavVychoziVzhled();
    // Descriptors from the shown set's element class when there are none yet, then
    // UpravSloupce and NactiSloupce.
    void VytvorSloupce();
    virtual void UpravSloupce() {}
    // Shown descriptors numbered in order; their titles, widths and alignments become the columns.
    void NactiSloupce();
    // Rows and cells from the set; the row of the set's current element becomes current.
    void ObnovRadky();
    // Frees the current row's element and refreshes; the nearest row stays current.
    void SmazAktualniRadek();

    int GetLRow() const { return Row(); }
    void SetLRow(int row);

private:
    void NastavZarovnani(int col, int row);
    std::int32_t mnozina_ = 0;
    std::unique_ptr<TVlastnostiSloupcuMN> sloupce_;
    std::vector<std::int32_t> sloupceVGridu_;
    std::vector<std::int32_t> radky_;
};
