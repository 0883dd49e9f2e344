#include "printing/uZORePosPrinterClass.h"

#include "printing/uZORePosPrinter.h"

namespace zunfo {

namespace EscPos {
int KeyCodesComoNumero(quint8 kc1, quint8 kc2, int padrao) {
    bool ok = false;
    const int v = QString::fromLatin1(QByteArray() + char(kc1) + char(kc2)).toInt(&ok);
    return ok ? v : padrao;
}
}  // namespace EscPos

TZORePosPrinterClass::TZORePosPrinterClass(TZORePosPrinter* owner) : fpPosPrinter(owner) {
    FCmd.Clear();
    fpModeloStr = QStringLiteral("Texto");
}

TZORePosPrinterClass::~TZORePosPrinterClass() = default;

void TZORePosPrinterClass::AntesDecodificar(QByteArray&) {}
void TZORePosPrinterClass::AdicionarBlocoResposta(QByteArrayView) {}
void TZORePosPrinterClass::DepoisDecodificar(QByteArray&) {}
bool TZORePosPrinterClass::TraduzirTag(const QByteArray&, QByteArray&) { return false; }
bool TZORePosPrinterClass::TraduzirTagBloco(const QByteArray&, const QByteArray&, QByteArray&) { return false; }

QByteArray TZORePosPrinterClass::ComandoCodBarras(const QByteArray&, const QByteArray& codigo) { return codigo; }
QByteArray TZORePosPrinterClass::ComandoQrCode(const QByteArray& codigo) { return codigo; }

QByteArray TZORePosPrinterClass::ComandoEspacoEntreLinhas(quint8 espaco) {
    if (espaco == 0) return FCmd.FEspacoEntreLinhasPadrao;
    if (FCmd.FEspacoEntreLinhas.isEmpty()) return {};
    return FCmd.FEspacoEntreLinhas + EscPos::Byte(espaco);
}

QByteArray TZORePosPrinterClass::ComandoPaginaCodigo(TZORePosPaginaCodigo) { return {}; }
QByteArray TZORePosPrinterClass::ComandoGaveta(int) { return {}; }

QByteArray TZORePosPrinterClass::ComandoInicializa() {
    return ComandoEspacoEntreLinhas(fpPosPrinter->EspacoEntreLinhas()) +
           ComandoPaginaCodigo(fpPosPrinter->PaginaDeCodigo());
}

QByteArray TZORePosPrinterClass::ComandoPuloLinhas(int numLinhas) {
    if (numLinhas <= 0) return {};
    return (' ' + FCmd.FPuloDeLinha).repeated(numLinhas);
}

QByteArray TZORePosPrinterClass::ComandoFonte(TZORePosTipoFonte tipo, bool ligar) {
    return ComandoFonteDaTabela(tipo, ligar);
}

QByteArray TZORePosPrinterClass::ComandoFonteDaTabela(TZORePosTipoFonte tipo, bool ligar) const {
    using F = TZORePosTipoFonte;
    switch (tipo) {
    case F::ftCondensado: return ligar ? FCmd.FLigaCondensado : FCmd.FDesligaCondensado;
    case F::ftExpandido: return ligar ? FCmd.FLigaExpandido : FCmd.FDesligaExpandido;
    case F::ftNegrito: return ligar ? FCmd.FLigaNegrito : FCmd.FDesligaNegrito;
    case F::ftSublinhado: return ligar ? FCmd.FLigaSublinhado : FCmd.FDesligaSublinhado;
    case F::ftInvertido: return ligar ? FCmd.FLigaInvertido : FCmd.FDesligaInvertido;
    case F::ftItalico: return ligar ? FCmd.FLigaItalico : FCmd.FDesligaItalico;
    case F::ftFonteB: return ligar ? FCmd.FFonteB : FCmd.FFonteA;
    case F::ftAlturaDupla: return ligar ? FCmd.FLigaAlturaDupla : FCmd.FDesligaAlturaDupla;
    case F::ftNormal: break;
    }
    return {};
}

TZORePosFonte TZORePosPrinterClass::FonteComMudanca(TZORePosTipoFonte tipo, bool ligar) const {
    TZORePosFonte f = fpPosPrinter->FonteStatus();
    f.Definir(tipo, ligar);
    return f;
}

QByteArray TZORePosPrinterClass::ComandoConfiguraModoPagina() { return {}; }
QByteArray TZORePosPrinterClass::ComandoPosicionaModoPagina(QPoint) { return {}; }
QByteArray TZORePosPrinterClass::ComandoCarregaCheque(bool, quint8) { return {}; }
QByteArray TZORePosPrinterClass::ComandoEjetarCheque() { return {}; }
void TZORePosPrinterClass::Configurar() {}
void TZORePosPrinterClass::LerStatus(TZORePosPrinterStatus&) {}
QString TZORePosPrinterClass::LerInfo() { return {}; }
QByteArray TZORePosPrinterClass::ComandoLerCMC7(quint8) { return {}; }
QByteArray TZORePosPrinterClass::LeituraCheque() { return {}; }
QByteArray TZORePosPrinterClass::ComandoImprimirImagemRasterStr(const QByteArray&, int, int) { return {}; }
QByteArray TZORePosPrinterClass::ComandoLogo() { return {}; }
QByteArray TZORePosPrinterClass::ComandoGravarLogoRasterStr(const QByteArray&, int, int) { return {}; }
QByteArray TZORePosPrinterClass::ComandoApagarLogo() { return {}; }

void TZORePosPrinterClass::AdicionarInfo(const QString& nome, const QString& valor) {
    QString v = valor.trimmed();
    if (v.startsWith(QLatin1Char(':')) || v.startsWith(QLatin1Char('_'))) v.remove(0, 1);
    if (v.isEmpty()) return;
    FInfo.append(nome + QLatin1Char('=') + v);
}

void TZORePosPrinterClass::AdicionarInfo(const QString& nome, bool valor) {
    AdicionarInfo(nome, valor ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace zunfo
