#include "report/shell/print_job.h"

#include "report/shell/dexa_glo.h"

namespace dexa {

void PripravPlatnoTisku(gfx::TCanvas& Canvas) {
    Canvas.Font.Name = "Courier New";
    Canvas.Font.Style = 0;
    Canvas.Font.SetSize(10);
    Canvas.Font.Charset = gfx::EASTEUROPE_CHARSET;
}

bool NastavTiskarnu() { return FDexaGlo ? FDexaGlo->PrinterSetupDialog1.Execute() : gfx::Printer().SetupDialog(); }

bool TiskniUlohu(gfx::TPrinterOrientation Orientace, THlaseniTisku* Hlaseni,
                 const std::function<void(TUlohaTisku&)>& Kresli, bool SNastavenim, const std::string& Titul) {
    return sestavy::Tiskni(Orientace, Hlaseni, Kresli, SNastavenim ? std::function<bool()>(NastavTiskarnu) : nullptr,
                           Titul);
}

}  // namespace dexa
