#pragma once
// The shift reports' preview: the report preview window for a report asked with preview, the
// cash printer otherwise. Installed by the cash screens unless something else (a test) already
// took the place.
namespace zunfo::caixa {

void InstalaVisualizacaoCaixa();

}  // namespace zunfo::caixa
