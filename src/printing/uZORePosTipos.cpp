#include "printing/uZORePosTipos.h"

namespace zunfo {

namespace {
template <size_t N>
QString Nome(const char* const (&nomes)[N], int i) {
    return (i >= 0 && i < int(N)) ? QString::fromLatin1(nomes[i]) : QString::number(i);
}
}  // namespace

QString NomeModelo(TZORePosPrinterModelo modelo) {
    static const char* const nomes[] = {"ppTexto",     "ppEscPosEpson", "ppEscBematech", "ppEscDaruma", "ppEscVox",
                                        "ppEscDiebold", "ppEscEpsonP2", "ppCustomPos",   "ppEscPosStar", "ppEscZJiang",
                                        "ppEscGPrinter", "ppEscDatecs", "ppEscSunmi",    "ppExterno",   "ppControlID"};
    return Nome(nomes, static_cast<int>(modelo));
}

QString NomePaginaCodigo(TZORePosPaginaCodigo pagina) {
    static const char* const nomes[] = {"pcNone", "pc437", "pc850", "pc852", "pc860", "pcUTF8", "pc1252"};
    return Nome(nomes, static_cast<int>(pagina));
}

QString NomeStatus(TZORePosTipoStatus status) {
    static const char* const nomes[] = {"stErro",         "stApenasEscrita", "stPoucoPapel", "stSemPapel", "stGavetaAberta",
                                        "stImprimindo",   "stOffLine",       "stTampaAberta", "stErroLeitura", "stSlip",
                                        "stMICR",         "stAguardandoSlip", "stTOF",       "stBOF"};
    return Nome(nomes, static_cast<int>(status));
}

}  // namespace zunfo
