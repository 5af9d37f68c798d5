#pragma once
// The printing notice of the print job as a window: TFHlTisk, made when shown, closed (and so
// freed) when the job ends, freed with this object at the latest.
#include <QPointer>

#include "shared_routines/canvas_report/print_job.h"

class TFHlTisk;

namespace sestavy {

class THlaseniTiskuOkno : public THlaseniTisku {
public:
    THlaseniTiskuOkno() = default;
    ~THlaseniTiskuOkno() override;
    THlaseniTiskuOkno(const THlaseniTiskuOkno&) = delete;
    THlaseniTiskuOkno& operator=(const THlaseniTiskuOkno&) = delete;

    void Ukaz() override;
    void Zavri() override;

private:
    QPointer<TFHlTisk> okno_;
};

}  // namespace sestavy
