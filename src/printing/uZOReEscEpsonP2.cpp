#include "printing/uZOReEscEpsonP2.h"

namespace zunfo {

using EscPos::B;

TZOReEscEpsonP2::TZOReEscEpsonP2(TZORePosPrinter* owner) : TZORePosPrinterClass(owner) {
    fpModeloStr = QStringLiteral("EscEpsonP2");
    TZORePosComandos& c = FCmd;
    c.FZera = B({0x1B, 0x40, 0x0F});
    c.FPuloDeLinha = B({0x0A});
    c.FEspacoEntreLinhasPadrao = B({0x1B, 0x32});
    c.FEspacoEntreLinhas = B({0x1B, 0x30});
    c.FLigaNegrito = B({0x1B, 0x47});
    c.FDesligaNegrito = B({0x1B, 0x48});
    c.FLigaExpandido = B({0x1B, 0x57, 0x31});
    c.FDesligaExpandido = B({0x1B, 0x57, 0x30});
    c.FLigaSublinhado = B({0x1B, 0x2D, 0x01});
    c.FDesligaSublinhado = B({0x1B, 0x2D, 0x00});
    c.FLigaItalico = B({0x1B, 0x34});
    c.FDesligaItalico = B({0x1B, 0x35});
    c.FLigaCondensado = B({0x0F});
    c.FDesligaCondensado = B({0x12});
    c.FFonteNormal = B({0x0F});
    c.FFonteB = B({0x0F});
    c.FFonteA = B({0x12});
    FTagsNaoSuportadas = {
        QStringLiteral("<ean8>"),   QStringLiteral("<ean13>"),     QStringLiteral("<std>"),           QStringLiteral("<inter>"),
        QStringLiteral("<code11>"), QStringLiteral("<code39>"),    QStringLiteral("<code93>"),        QStringLiteral("<code128>"),
        QStringLiteral("<upca>"),   QStringLiteral("<upce>"),      QStringLiteral("<codabar>"),       QStringLiteral("<msi>"),
        QStringLiteral("<code128a>"), QStringLiteral("<code128b>"), QStringLiteral("<code128c>"),    QStringLiteral("<qrcode>"),
        QStringLiteral("<ad>"),     QStringLiteral("<ae>"),        QStringLiteral("<ce>"),            QStringLiteral("<in>"),
        QStringLiteral("</in>"),    QStringLiteral("</corte_parcial>"), QStringLiteral("</corte_total>"),
        QStringLiteral("<logo_imprimir>"), QStringLiteral("</abre_gaveta>"), QStringLiteral("<abre_gaveta>"),
        QStringLiteral("</beep>"),  QStringLiteral("<mp>")};
}

}  // namespace zunfo
