#pragma once
// Types shared by the ESC/POS driver, its command sets and the tag processor.
// The ordinals of the enumerations are stored in `impressoras` and must not move.
#include "core/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <initializer_list>

namespace zunfo {

// Column `protocolo` of `impressoras`.
enum class TZORePosPrinterModelo : int {
    ppTexto = 0, ppEscPosEpson, ppEscBematech, ppEscDaruma, ppEscVox, ppEscDiebold, ppEscEpsonP2,
    ppCustomPos, ppEscPosStar, ppEscZJiang, ppEscGPrinter, ppEscDatecs, ppEscSunmi, ppExterno, ppControlID
};
constexpr int kZORePosPrinterModelos = 15;

// Column `pagina_codigo` of `impressoras`.
enum class TZORePosPaginaCodigo : int { pcNone = 0, pc437, pc850, pc852, pc860, pcUTF8, pc1252 };
constexpr int kZORePosPaginasCodigo = 7;

enum class TZORePosTipoFonte : int {
    ftNormal = 0, ftCondensado, ftExpandido, ftNegrito, ftSublinhado, ftInvertido, ftItalico, ftFonteB, ftAlturaDupla
};
enum class TZORePosTipoAlinhamento : int { alEsquerda = 0, alCentro, alDireita };
enum class TZORePosDirecao : int { dirEsquerdaParaDireita = 0, dirTopoParaBaixo, dirDireitaParaEsquerda, dirBaixoParaTopo };
enum class TZORePosTipoCorte : int { ctTotal = 0, ctParcial };
enum class TZORePosTipoStatus : int {
    stErro = 0, stApenasEscrita, stPoucoPapel, stSemPapel, stGavetaAberta, stImprimindo, stOffLine, stTampaAberta,
    stErroLeitura, stSlip, stMICR, stAguardandoSlip, stTOF, stBOF
};

// A 16-bit set of an enumeration: bit n = member n.
template <typename E>
class TZOReSet {
public:
    constexpr TZOReSet() = default;
    constexpr TZOReSet(std::initializer_list<E> membros) { for (E m : membros) Incluir(m); }
    constexpr bool Contem(E m) const { return (m_bits >> static_cast<int>(m)) & 1u; }
    constexpr void Incluir(E m) { m_bits = static_cast<quint16>(m_bits | (1u << static_cast<int>(m))); }
    constexpr void Excluir(E m) { m_bits = static_cast<quint16>(m_bits & ~(1u << static_cast<int>(m))); }
    constexpr void Alternar(E m) { Contem(m) ? Excluir(m) : Incluir(m); }
    constexpr void Definir(E m, bool ligado) { ligado ? Incluir(m) : Excluir(m); }
    constexpr bool Vazio() const { return m_bits == 0; }
    constexpr quint16 Bits() const { return m_bits; }
    // Keeps only the given members.
    constexpr TZOReSet Intersecao(TZOReSet outro) const { TZOReSet r; r.m_bits = m_bits & outro.m_bits; return r; }
    friend constexpr bool operator==(TZOReSet a, TZOReSet b) { return a.m_bits == b.m_bits; }

private:
    quint16 m_bits = 0;
};

// What a cheque wait is doing when it calls OnAguardarCheque.
enum class TZORePosOperacaoCheque : int { agcCancelado = 0, agcConcluido, agcSleep, agcImpressao, agcLerCMC7 };

using TZORePosFonte = TZOReSet<TZORePosTipoFonte>;
using TZORePosPrinterStatus = TZOReSet<TZORePosTipoStatus>;

// The command table of a model. An empty entry means the model has no such command.
struct TZORePosComandos {
    QByteArray FBeep, FAlinhadoCentro, FAlinhadoDireita, FAlinhadoEsquerda, FCorteParcial, FDesligaAlturaDupla,
        FDesligaInvertido, FDesligaModoPagina, FEspacoEntreLinhasPadrao, FImprimePagina, FLigaAlturaDupla,
        FLigaInvertido, FFonteNormal, FLigaCondensado, FCorteTotal, FEspacoEntreLinhas, FLigaExpandido,
        FDesligaCondensado, FDesligaExpandido, FDesligaItalico, FDesligaNegrito, FDesligaSublinhado, FFonteA,
        FFonteB, FLigaItalico, FLigaModoPagina, FLigaNegrito, FLigaSublinhado, FPuloDeLinha, FPuloDePagina, FZera;

    void Clear() {
        *this = TZORePosComandos();
        FPuloDeLinha = QByteArray(1, '\x0A');
        FPuloDePagina = QByteArray(1, '\x0C');
    }
};

// How many normal-font columns one condensed or expanded column takes.
struct TZORePosRazaoColunaFonte {
    double FCondensada = 0.75;
    double FExpandida = 2.0;
};

class TZOReConfigQRCode {
public:
    int Tipo() const { return m_tipo; }
    int LarguraModulo() const { return m_largura; }
    int ErrorLevel() const { return m_error; }
    void SetTipo(int v) { m_tipo = qBound(1, v, 2); }
    void SetLarguraModulo(int v) { m_largura = qBound(1, v, 16); }
    void SetErrorLevel(int v) { m_error = qBound(0, v, 3); }

private:
    int m_tipo = 2;
    int m_largura = 4;
    int m_error = 0;
};

struct TZOReConfigLogo {
    bool IgnorarLogo = false;
    quint8 KeyCode1 = 32;
    quint8 KeyCode2 = 32;
    quint8 FatorX = 1;
    quint8 FatorY = 1;
};

struct TZOReConfigGaveta {
    bool SinalInvertido = false;  // inverts the drawer-open status bit
    quint8 TempoON = 50;
    quint8 TempoOFF = 200;
};

// Page-mode region, in printer dots.
struct TZOReConfigModoPagina {
    int Largura = 0;
    int Altura = 0;
    int Esquerda = 0;
    int Topo = 0;
    TZORePosDirecao Direcao = TZORePosDirecao::dirEsquerdaParaDireita;
    int EspacoEntreLinhas = 0;
};

// Barcode settings; 0 means the model's default.
struct TZOReECFConfigBarras {
    bool MostrarCodigo = false;
    int Altura = 0;
    int LarguraLinha = 0;
    int Margem = 0;
};

// Every failure the driver itself raises.
class EPosPrinterException : public Exception {
public:
    using Exception::Exception;
};

// Names of the enumeration members, as the registry screens list them.
QString NomeModelo(TZORePosPrinterModelo modelo);
QString NomePaginaCodigo(TZORePosPaginaCodigo pagina);
QString NomeStatus(TZORePosTipoStatus status);

}  // namespace zunfo
