#pragma once
// What the Tavlio online-menu maintenance does without its widgets: the store settings sent to
// the platform, the category order moves and the product picture prepared for the online menu.
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace zunfo::Integracao::Tavlio {

struct TConfiguracoesTavlio {
    bool TemValorMinimo = false;
    QString ValorMinimo;  // as typed, decimal comma
    bool FazEntrega = false;
    bool FazRetirada = false;
    QString TempoEntrega;   // "99:99", blanks allowed
    QString TempoRetirada;
    int CobrancaFracionada = 1;  // 1 average of the items, 2 the dearest item
    // Flavours per size: PEQUENO, MÉDIO, GRANDE, GIGANTE, EXTRA GRANDE, as typed.
    QStringList Sabores{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                        QStringLiteral("1")};
};

struct TImagemPreparada {
    QByteArray Jpeg;
    qint64 BytesAntes = 0;
    qint64 BytesDepois = 0;
    int Largura = 0;
    int Altura = 0;
};

class TManutencaoTavlio {
public:
    TManutencaoTavlio() = delete;

    // The body of "/restaurantes/edit-configuracao", its pairs in the platform's order. A flavour
    // count that is not a whole number raises.
    static QByteArray CorpoConfiguracoes(const QString& aHash, const TConfiguracoesTavlio& aCfg);
    // Sends the settings (the internet and hash checks as error notices "ALERTA !"); 202 shows
    // "Atualizado com sucesso !". Replaceable probe for tests.
    static void doEnviaConfiguracoes(const TConfiguracoesTavlio& aCfg);
    static inline std::function<bool()> IsExisteConexaoInternet;

    // Swaps the category with the one whose ordem_online is one less (up) or one more (down).
    static void MoveCategoria(QSqlDatabase aDb, int aCategoria, bool aParaCima);

    // A JPEG file fitted to 500 x 300 (TdmHelpers::TamanhoRedimensionado) and re-encoded at
    // aQualidade (30 when 0). Anything that is not a JPEG raises "Extensão da imagem inválida !".
    static TImagemPreparada PreparaImagem(const QString& aArquivo, int aQualidade);
};

}  // namespace zunfo::Integracao::Tavlio
